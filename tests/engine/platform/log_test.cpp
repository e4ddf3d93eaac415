// Tests of the process-wide log: level words, formatting, capture and the log file.
#include "engine/platform/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/files.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(LogTest, CapturesEachLineWithItsLevelWord) {
  std::vector<std::string> lines;
  log::SetCapture(&lines);
  log::Info("city founded");
  log::Warn("{} roads unconnected", 3);
  log::Error("cannot read {}: {}", "save.json", "missing");
  log::SetCapture(nullptr);
  log::Info("not captured");
  EXPECT_THAT(lines, ElementsAre("[info] city founded", "[warn] 3 roads unconnected",
                                 "[error] cannot read save.json: missing"));
}

TEST(LogTest, AppendsToTheLogFileUntilItIsClosed) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("pomerin-log-test-" + std::to_string(getpid()) + ".txt");
  ASSERT_TRUE(WriteFileAtomically(file, "[info] earlier run\n"));
  log::SetFile(file);
  log::Info("first");
  log::Warn("second");
  // The line is on disk before the file is closed: a crash right after loses nothing.
  EXPECT_EQ(ReadFile(file), "[info] earlier run\n[info] first\n[warn] second\n");
  log::SetFile({});
  log::Info("after closing");
  EXPECT_EQ(ReadFile(file), "[info] earlier run\n[info] first\n[warn] second\n");
  std::filesystem::remove(file);
}

TEST(LogTest, ALogFileThatCannotBeOpenedIsReported) {
  std::vector<std::string> lines;
  log::SetCapture(&lines);
  log::SetFile("/nonexistent-dir/pomerin.log");
  log::SetCapture(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::StartsWith("[error] cannot open the log file"));
}

}  // namespace
}  // namespace engine
