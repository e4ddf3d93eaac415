// Tests of the persistent settings store: restarts, memory-only use and broken files.
#include "engine/platform/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Exercises SettingsStore on a real file in a scratch directory, where building a second store on
// the same path stands for a restart. Values go in and come out as strings. A file that does not
// hold a JSON object is expected to be moved aside with one log line; if the move fails, changes
// stay in memory and the file stays as it was. Log lines are captured into a vector local to the
// test, so capture is switched off before that vector goes out of scope.
class SettingsStoreTest : public ScratchDirTest {
 protected:
  const fs::path file_ = dir_ / "settings.json";
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
  {
    // This store is destroyed at the end of the inner scope, so the values checked below must have
    // reached the disk by then.
    SettingsStore settings(file_);
    settings.Set("playerName", "Ada");
    settings.Set("musicVolume", "0.5");
    settings.Set("musicVolume", "0.8");
    settings.Set("tutorialSeen", "1");
    settings.Remove("tutorialSeen");
  }
  const SettingsStore restarted(file_);
  EXPECT_EQ(restarted.Get("playerName"), "Ada");
  EXPECT_EQ(restarted.Get("musicVolume"), "0.8");
  EXPECT_FALSE(restarted.Has("tutorialSeen"));
  // A removed key acts like one never set: Get returns the caller's fallback, or an empty string
  // when none is given.
  EXPECT_EQ(restarted.Get("tutorialSeen", "0"), "0");
  EXPECT_EQ(restarted.Get("never set"), "");
}

TEST_F(SettingsStoreTest, AnEmptyPathKeepsValuesInMemoryOnly) {
  SettingsStore settings({});
  settings.Set("language", "tr");
  EXPECT_TRUE(settings.Has("language"));
  EXPECT_EQ(settings.Get("language"), "tr");
  settings.Remove("language");
  EXPECT_FALSE(settings.Has("language"));
}

TEST_F(SettingsStoreTest, ABrokenFileIsSetAsideAndTheStoreStartsEmpty) {
  // Text cut off inside a string, two valid JSON values that are not objects, and an empty file.
  for (const std::string broken : {"{\"playerName\": \"Ad", "[1, 2]", "\"text\"", ""}) {
    SCOPED_TRACE(broken);
    ASSERT_TRUE(WriteFileAtomically(file_, broken));
    std::vector<std::string> lines;
    log::SetCapture(&lines);
    SettingsStore settings(file_);
    log::SetCapture(nullptr);

    EXPECT_FALSE(settings.Has("playerName"));
    EXPECT_EQ(lines.size(), 1u);
    // From the second pass on, a copy from the pass before is already there, so the move has to
    // replace it.
    EXPECT_EQ(ReadFile(dir_ / "settings.json.broken"), broken);
    EXPECT_FALSE(fs::exists(file_));
    settings.Set("playerName", "Ada");
    // The first store is still alive here, so Set must have written the file at once and not on
    // destruction.
    EXPECT_EQ(SettingsStore(file_).Get("playerName"), "Ada");
  }
}

TEST_F(SettingsStoreTest, ABrokenFileThatCannotBeMovedAsideIsNotWrittenOver) {
  ASSERT_TRUE(WriteFileAtomically(file_, "{\"playerName\": \"Ad"));
  fs::create_directories(dir_ / "settings.json.broken" / "taken");  // rename cannot replace it
  std::vector<std::string> lines;
  log::SetCapture(&lines);
  SettingsStore settings(file_);
  settings.Set("playerName", "Ada");
  log::SetCapture(nullptr);
  EXPECT_EQ(settings.Get("playerName"), "Ada");  // for this run
  EXPECT_EQ(ReadFile(file_), "{\"playerName\": \"Ad");
  // One line in all: the Set after the failed move adds no second message.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("cannot be moved"));
}

TEST_F(SettingsStoreTest, HandEditedNonStringValuesAreKeptAsText) {
  ASSERT_TRUE(WriteFileAtomically(file_, R"({"musicVolume": 0.5, "fullscreen": true})"));
  const SettingsStore settings(file_);
  // An unquoted JSON value reads back as its JSON text, so the number 0.5 becomes the string
  // "0.5".
  EXPECT_EQ(settings.Get("musicVolume"), "0.5");
  EXPECT_EQ(settings.Get("fullscreen"), "true");
}

TEST_F(SettingsStoreTest, InvalidUtf8IsStoredWithoutThrowing) {
  {
    SettingsStore settings(file_);
    settings.Set("playerName", "Ad\xff");
    settings.Set("city", "Çiğli");
  }
  const SettingsStore restarted(file_);
  // Only the key's survival is required, not what became of its bad byte; the valid neighbour must
  // come back unchanged.
  EXPECT_TRUE(restarted.Has("playerName"));
  EXPECT_EQ(restarted.Get("city"), "Çiğli");
}

}  // namespace
}  // namespace engine
