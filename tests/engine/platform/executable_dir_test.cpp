// The running executable's directory: the one this test binary sits in.
#include "engine/platform/executable_dir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ExecutableDirTest, IsTheAbsoluteDirectoryOfTheRunningBinary) {
  const std::filesystem::path dir = ExecutableDir();
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "engine_tests")) << dir;
}

}  // namespace
}  // namespace engine
