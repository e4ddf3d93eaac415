// Tests of the score stores: one best per name, order and ties, limits, identifiers, and what
// each store keeps on disk.
#include "server/score_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "server/sqlite_score_store.h"
#include "support/scratch_dir.h"
#include "tests/server/running_server.h"

namespace server {
namespace {

using ScoreStoreTest = ScratchStoreTest;

TEST_P(ScoreStoreTest, ListsEachNamesBestScoreBestFirst) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Best(99), std::vector<BoardEntry>{});
  for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{
           {"b", 10}, {"a", 30}, {"b", 50}, {"a", 20}, {"c", 30}, {"b", 5}, {"z", 0}})
    ASSERT_TRUE(store->AddScore(name, score));
  EXPECT_EQ(store->Best(99), (std::vector<BoardEntry>{{"b", 50}, {"a", 30}, {"c", 30}, {"z", 0}}));
  EXPECT_EQ(store->Best(2), (std::vector<BoardEntry>{{"b", 50}, {"a", 30}}));
  EXPECT_EQ(store->CountPosts("b"), 3);  // every post is kept, not only the best
  EXPECT_EQ(store->CountPosts("nobody"), 0);
  ASSERT_TRUE(store->AddScore("c", 60));  // a post after a read shows at once
  EXPECT_EQ(store->Best(1), (std::vector<BoardEntry>{{"c", 60}}));
  ASSERT_TRUE(store->AddScore("top", 2'147'483'647));
  EXPECT_EQ(store->Best(1), (std::vector<BoardEntry>{{"top", 2'147'483'647}}));
}

// Both stores order equal scores by the bytes of the name, ascending: a prefix before its
// extensions, capitals before small letters, UTF-8 after ASCII.
TEST_P(ScoreStoreTest, OrdersEqualScoresByNameBytesAscending) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  for (const char* name : {"b", "ab", "Zürich", "a", "Z", "B", "é", "a b"})
    ASSERT_TRUE(store->AddScore(name, 30));
  ASSERT_TRUE(store->AddScore("low", 29));
  std::vector<std::string> names;
  for (const BoardEntry& entry : store->Best(99).value_or(std::vector<BoardEntry>{}))
    names.push_back(entry.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"B", "Z", "Zürich", "a", "a b", "ab", "b", "é", "low"}));
}

TEST_P(ScoreStoreTest, HandsOutTenDigitIdentifiersNeverTwice) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  std::set<std::string> ids;
  std::vector<std::string> inOrder;
  for (int i = 0; i < 300; ++i) {
    auto id = store->NewPlayerId();
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 10u);
    EXPECT_NE(id->front(), '0');
    ids.insert(*id);
    inOrder.push_back(*id);
  }
  EXPECT_EQ(ids.size(), 300u);
  EXPECT_FALSE(std::is_sorted(inOrder.begin(), inOrder.end()));  // not a plain counter
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreStoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreKindName);

class SqliteScoreStoreTest : public engine::ScratchDirTest {
 protected:
  std::unique_ptr<SqliteScoreStore> Open() {
    std::string error;
    auto store = SqliteScoreStore::Open(dir_ / "scores.sqlite", error);
    EXPECT_TRUE(store) << error;
    return store;
  }
};

TEST_F(SqliteScoreStoreTest, KeepsEverythingAcrossReopeningInWalMode) {
  std::set<std::string> ids;
  {
    auto store = Open();
    for (int i = 0; i < 200; ++i) ids.insert(store->NewPlayerId().value_or(""));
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

TEST_F(SqliteScoreStoreTest, ReportsAnUnusableFile) {
  std::string error;
  EXPECT_FALSE(SqliteScoreStore::Open(dir_ / "missing-dir" / "scores.sqlite", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace server
