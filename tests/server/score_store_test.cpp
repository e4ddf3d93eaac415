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

TEST_P(ScoreStoreTest, KeepsEveryPostInTheAuditOldestFirst) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Posts(99), std::vector<BoardEntry>{});
  const std::vector<BoardEntry> posts = {{"b", 10}, {"a", 30}, {"b", 50}, {"b", 5}};
  for (const BoardEntry& post : posts) ASSERT_TRUE(store->AddScore(post.name, post.score));
  EXPECT_EQ(store->Posts(99), posts);  // a post below the best is in the audit all the same
  EXPECT_EQ(store->Posts(2), (std::vector<BoardEntry>{{"b", 50}, {"b", 5}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreStoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreKindName);

using RedisAuditTest = ScratchStoreTest;

TEST_P(RedisAuditTest, ReadsTheAuditStreamInPagesAndKeepsItCapped) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  std::vector<BoardEntry> posted;
  for (int i = 0; i < 2500; ++i) {
    posted.push_back({"p" + std::to_string(i % 7), i});
    ASSERT_TRUE(store->AddScore(posted.back().name, i));
  }
  EXPECT_EQ(store->Posts(5000), posted);  // three pages
  EXPECT_EQ(store->Posts(1500), std::vector<BoardEntry>(posted.end() - 1500, posted.end()));

  // A store with a short cap trims the same stream at its next post: in whole blocks, so a
  // little more than the cap stays, never the thousands before.
  RedisStoreSettings shortCap;
  shortCap.auditLength = 10;
  auto capped = OpenStore(shortCap);
  ASSERT_TRUE(capped->AddScore("last", 1));
  const auto kept = capped->Posts(5000);
  ASSERT_TRUE(kept);
  EXPECT_GE(kept->size(), 10u);
  EXPECT_LT(kept->size(), 300u);
  EXPECT_EQ(kept->back(), (BoardEntry{"last", 1}));
}

INSTANTIATE_TEST_SUITE_P(Stores, RedisAuditTest, ::testing::Values(StoreKind::Redis),
                         StoreKindName);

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
