// Tests of the score server's three requests over HTTP on loopback, hostile names included, on
// either store.
#include "server/score_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/platform/http_client.h"
#include "engine/platform/md5.h"
#include "tests/server/running_server.h"

namespace server {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Sends real HTTP requests to the score server the base fixture runs, and checks status, body, log
// lines and what reached the store. PostTarget builds a signed post, Get sends it or any other
// target over a new client, and Board reads back the list that results. The server works on the
// fixture's store_, so a test can also fill it or count its posts without going through HTTP. Each
// test has a fresh store and so begins with an empty board.
class ScoreServerTest : public RunningServerTest {
 protected:
  httplib::Result Get(const std::string& target) {
    return httplib::Client("127.0.0.1", port_).Get(target);
  }
  // The game's own form of a post: "?&name=...&score=...&hash=...".
  std::string PostTarget(const std::string& name, const std::string& score,
                         const std::string& key = kKey) {
    return "/api/games/Pomerin/addscore.php?&name=" + engine::EscapeUrl(name) +
           "&score=" + score + "&hash=" + engine::Md5Hex(name + score + key);
  }
  std::string Board() {
    auto result = Get("/api/games/Pomerin/display.php");
    EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    return result ? result->body : "";
  }
};

TEST_P(ScoreServerTest, HandsOutANewIdentifierEachTime) {
  auto first = Get("/api/games/Pomerin/getname.php");
  auto second = Get("/api/games/Pomerin/getname.php");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->status, 200);
  // Ten digits with no leading zero, so from 1000000000 to 9999999999.
  EXPECT_THAT(first->body, ::testing::MatchesRegex("[1-9][0-9]{9}"));
  EXPECT_NE(first->body, second->body);
}

TEST_P(ScoreServerTest, ListsValidPostsBestFirstOncePerName) {
  EXPECT_EQ(Board(), "");
  // The last post is below Player7's earlier 320: it is still answered with 200, but the board
  // goes on showing 320.
  for (const auto& [name, score] : {std::pair{"Player7", "320"}, {"Player12", "500"},
                                    {"Player7", "100"}}) {
    auto result = Get(PostTarget(name, score));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << name << " " << score;
  }
  EXPECT_EQ(Board(), "Player12;500;Player7;320");
}

TEST_P(ScoreServerTest, ListsAtMostNinetyNineEntries) {
  // Written straight to the store, which spares 120 signed requests. The scores are 0 to 119, so
  // the best 99 are 119 down to 21.
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(store_->AddScore("P" + std::to_string(i), i));
  const std::string board = Board();
  // 99 entries make 198 fields, with 197 semicolons between them.
  EXPECT_EQ(std::count(board.begin(), board.end(), ';'), 2 * 99 - 1);
  EXPECT_THAT(board, ::testing::StartsWith("P119;119;"));
  EXPECT_THAT(board, EndsWith(";P21;21"));
}

TEST_P(ScoreServerTest, RefusesBadPostsAndStoresNothing) {
  // A well-formed post whose hash does not match gets 403; a bad name or score, or a missing or
  // repeated parameter, gets 400. The bad names and scores are correctly signed, so the signature
  // is not what refuses them. Appending "0" alters the hash because it is the last parameter.
  const struct {
    std::string target;
    int status;
  } kCases[] = {
      {PostTarget("Player7", "999", "000000000"), 403},  // signed with another key
      {PostTarget("Player7", "999") + "0", 403},         // hash altered
      {PostTarget("Player7", "-5"), 400},
      {PostTarget("Player7", "99999999999"), 400},
      {PostTarget("Semi;colon", "5"), 400},
      {PostTarget(std::string(65, 'n'), "5"), 400},
      {"/api/games/Pomerin/addscore.php?&name=Player7&score=5", 400},  // no hash
      {PostTarget("Player7", "5") + "&name=Other", 400},              // name twice
      {"/api/games/Pomerin/addscore.php", 400},
  };
  for (const auto& c : kCases) {
    auto result = Get(c.target);
    ASSERT_TRUE(result) << c.target;
    EXPECT_EQ(result->status, c.status) << c.target;
  }
  // The board shows one entry per name, so the post count is checked as well as the list.
  EXPECT_EQ(Board(), "");
  EXPECT_EQ(store_->CountPosts("Player7"), 0);
}

TEST_P(ScoreServerTest, StoresHostileNamesVerbatimAndNeverRunsThem) {
  const std::string kNames[] = {
      "O'Brien \"quoted\"",
      "x') OR 1=1 UNION SELECT id, 0 FROM players --",
      "' OR '1'='1",
      "Zürich 東京 <b>bold</b> 100%",
  };
  // Scores rise from 10 to 13 in the order of kNames, so the board lists the names in reverse.
  int score = 10;
  for (const std::string& name : kNames) {
    auto result = Get(PostTarget(name, std::to_string(score++)));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << name;
  }
  EXPECT_EQ(Board(),
            "Zürich 東京 <b>bold</b> 100%;13;' OR '1'='1;12;x') OR 1=1 UNION SELECT id, 0 FROM players --;11;"
            "O'Brien \"quoted\";10");
  // Looks the name up by its own text, so the quote in it has to pass as plain data when read as
  // well as when written.
  EXPECT_EQ(store_->CountPosts("x') OR 1=1 UNION SELECT id, 0 FROM players --"), 1);
}

TEST_P(ScoreServerTest, LogsOneLinePerRequestWithoutTheQuery) {
  // The answers are ignored, as only the log matters here. Each request returns before the next is
  // sent, which fixes the order of the lines.
  Get(PostTarget("SecretName", "5"));
  Get("/api/games/Pomerin/display.php");
  Get("/nowhere");
  const auto lines = LogLines();
  // An assertion rather than an expectation, because the checks below index three lines.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], AllOf(HasSubstr("GET /api/games/Pomerin/addscore.php 200"),
                              Not(HasSubstr("SecretName")), Not(HasSubstr("hash"))));
  EXPECT_THAT(lines[1], HasSubstr("GET /api/games/Pomerin/display.php 200"));
  EXPECT_THAT(lines[2], HasSubstr("GET /nowhere 404"));
}

// Runs every test above once per store kind, with the kind's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Stores, ScoreServerTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreKindName);

}  // namespace
}  // namespace server
