// Tests of the score database: one best per name, order, limits, identifiers, persistence.
#include "server/score_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "support/scratch_dir.h"

namespace server {
namespace {

class ScoreStoreTest : public engine::ScratchDirTest {
 protected:
  std::unique_ptr<ScoreStore> Open() {
    std::string error;
    auto store = ScoreStore::Open(dir_ / "scores.sqlite", error);
    EXPECT_TRUE(store) << error;
    return store;
  }
};

TEST_F(ScoreStoreTest, ListsEachNamesBestScoreBestFirst) {
  auto store = Open();
  for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{
           {"b", 10}, {"a", 30}, {"b", 50}, {"a", 20}, {"c", 30}, {"b", 5}})
    ASSERT_TRUE(store->AddScore(name, score));
  EXPECT_EQ(store->Best(99), (std::vector<BoardEntry>{{"b", 50}, {"a", 30}, {"c", 30}}));
  EXPECT_EQ(store->Best(2), (std::vector<BoardEntry>{{"b", 50}, {"a", 30}}));
  EXPECT_EQ(store->CountPosts("b"), 3);  // every post is kept, not only the best
  ASSERT_TRUE(store->AddScore("c", 60));  // a post after a read shows at once
  EXPECT_EQ(store->Best(1), (std::vector<BoardEntry>{{"c", 60}}));
}

TEST_F(ScoreStoreTest, KeepsEverythingAcrossReopeningInWalMode) {
  std::set<std::string> ids;
  {
    auto store = Open();
    for (int i = 0; i < 200; ++i) {
      auto id = store->NewPlayerId();
      ASSERT_TRUE(id);
      EXPECT_EQ(id->size(), 10u);
      ids.insert(*id);
    }
    ASSERT_TRUE(store->AddScore("Zürich 'quoted'", 7));
  }
  EXPECT_EQ(ids.size(), 200u);
  auto store = Open();
  EXPECT_EQ(store->Best(99), (std::vector<BoardEntry>{{"Zürich 'quoted'", 7}}));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "scores.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM players", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 200);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(ScoreStoreTest, ReportsAnUnusableFile) {
  std::string error;
  EXPECT_FALSE(ScoreStore::Open(dir_ / "missing-dir" / "scores.sqlite", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace server
