// Tests of the score client's settings: server address, the shared key and its file.
#include "online/score_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/platform/settings_store.h"
#include "online/score_key.h"
#include "support/scratch_dir.h"

namespace game::score {
namespace {

// Checks how the score client finds its server address, board name and key. The key tests work in
// the scratch directory of the base fixture: LoadOrCreateScoreKey writes score_key there, and
// ReadKeyFile reads it back on its own to compare the file with the returned key. The last test
// goes through a whole engine whose data directory is that same place.
class ScoreSettingsTest : public engine::ScratchDirTest {
 protected:
  // Reading by >> skips white space and stops at it, so a line end after the key does not count; a
  // missing file gives an empty text.
  std::string ReadKeyFile() const {
    std::ifstream in(dir_ / "score_key");
    std::string key;
    in >> key;
    return key;
  }
};

TEST_F(ScoreSettingsTest, ServerUrlFallsBackToTheLocalDefault) {
  engine::SettingsStore settings{{}};
  EXPECT_EQ(ServerUrl(settings), "http://127.0.0.1:8631");
  settings.Set("ServerURL", "http://scores.example:9000//");
  EXPECT_EQ(ServerUrl(settings), "http://scores.example:9000");
  EXPECT_EQ(BoardName(settings), "Player");
  settings.Set("PlayerID", "42");
  EXPECT_EQ(BoardName(settings), "Player42");
}

TEST_F(ScoreSettingsTest, KeyFileIsMadeOnceWithOwnerOnlyAccess) {
  const std::string key = LoadOrCreateScoreKey(dir_ / "score_key");
  EXPECT_TRUE(IsValidScoreKey(key)) << key;
  EXPECT_EQ(ReadKeyFile(), key);
  struct stat info {};
  ASSERT_EQ(stat((dir_ / "score_key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(LoadOrCreateScoreKey(dir_ / "score_key"), key);  // the same key every start
}

TEST_F(ScoreSettingsTest, AMalformedKeyFileIsReplaced) {
  // Too short, a letter in ninth place, ten digits, and an empty file.
  for (const char* broken : {"12345", "12345678a", "1234567890", ""}) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the key is loaded.
    std::ofstream(dir_ / "score_key") << broken;
    const std::string key = LoadOrCreateScoreKey(dir_ / "score_key");
    EXPECT_TRUE(IsValidScoreKey(key)) << broken;
    EXPECT_EQ(ReadKeyFile(), key) << broken;
  }
}

TEST_F(ScoreSettingsTest, TheSettingWinsOverTheKeyFile) {
  engine::EngineOptions options;
  options.dataDir = dir_;
  engine::Engine e(std::move(options));
  const std::string fromFile = SecretKey(e);
  EXPECT_TRUE(IsValidScoreKey(fromFile));
  EXPECT_EQ(ReadKeyFile(), fromFile);
  e.settings().Set("secretKey", "987654321");
  EXPECT_EQ(SecretKey(e), "987654321");
  e.settings().Set("secretKey", "not digits");  // ignored, the file's key is used
  EXPECT_EQ(SecretKey(e), fromFile);
}

}  // namespace
}  // namespace game::score
