// Tests of whole-file reads and atomic writes in a scratch directory.
#include "engine/platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes files into a scratch directory, then checks both the content read back and the directory
// listing, since a stray temporary would show up only there. Failures are observed through the
// returned bool and the captured log lines.
class FilesTest : public ScratchDirTest {
 protected:
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so a test expecting several names must compare them
    // unordered.
    return names;
  }
};

TEST_F(FilesTest, WriteReplacesContentAndLeavesNoTemporaryFiles) {
  const fs::path file = dir_ / "save.json";
  ASSERT_TRUE(WriteFileAtomically(file, "a much longer first version"));
  // The second text is shorter, so any tail left from the first would show.
  ASSERT_TRUE(WriteFileAtomically(file, "short"));
  EXPECT_EQ(ReadFile(file), "short");
  EXPECT_THAT(Entries(), ::testing::ElementsAre("save.json"));
}

TEST_F(FilesTest, BytesSurviveARoundTrip) {
  // The explicit length keeps the bytes from the zero on; without it the string would end after 6
  // of its 12 bytes.
  const std::string bytes("line\r\n\0\xff end", 12);
  ASSERT_TRUE(WriteFileAtomically(dir_ / "blob", bytes));
  EXPECT_EQ(ReadFile(dir_ / "blob"), bytes);
  ASSERT_TRUE(WriteFileAtomically(dir_ / "empty", ""));
  EXPECT_EQ(ReadFile(dir_ / "empty"), "");
}

TEST_F(FilesTest, FailedWritesLogAndLeaveNothingBehind) {
  std::vector<std::string> lines;
  // The log holds a pointer to this local vector, so capture must be switched off before the test
  // returns.
  log::SetCapture(&lines);
  // The directory is missing, and a directory cannot be replaced by a file.
  EXPECT_FALSE(WriteFileAtomically(dir_ / "missing" / "save.json", "x"));
  fs::create_directory(dir_ / "taken");
  EXPECT_FALSE(WriteFileAtomically(dir_ / "taken", "x"));
  log::SetCapture(nullptr);
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_THAT(Entries(), ::testing::ElementsAre("taken"));
}

TEST_F(FilesTest, TemporariesOfAKilledWriteAreRemovedAndNothingElse) {
  const fs::path file = dir_ / "save.json";
  ASSERT_TRUE(WriteFileAtomically(file, "kept"));
  // Only the first two fit the pattern of dot, file name, dot and six characters. "toolong" has
  // seven, the next belongs to another file, and the last lacks the leading dot.
  for (const char* name : {".save.json.a1B2c3", ".save.json.ZZZZZZ", ".save.json.toolong",
                           ".other.json.a1B2c3", "save.json.a1B2c3"})
    ASSERT_TRUE(WriteFileAtomically(dir_ / name, "x"));
  RemoveLeftoverTemporaries(file);
  EXPECT_THAT(Entries(), ::testing::UnorderedElementsAre("save.json", ".save.json.toolong",
                                                         ".other.json.a1B2c3",
                                                         "save.json.a1B2c3"));
  EXPECT_EQ(ReadFile(file), "kept");
}

// A missing file gives nullopt, which keeps it distinct from an empty file, read as "".
TEST_F(FilesTest, ReadingAMissingFileGivesNothing) {
  EXPECT_EQ(ReadFile(dir_ / "nope"), std::nullopt);
}

}  // namespace
}  // namespace engine
