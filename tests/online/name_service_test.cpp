// Tests of the name request: the answer becomes "PlayerID"; a failure or an answer that is no
// identifier stores nothing.
#include "online/name_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "tests/online/fake_score_server.h"
#include "tests/online/online_test_support.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Runs the name request against a fake HTTP server and checks what it leaves in the settings and
// the log. SetUp points the engine at the server, a test scripts the answer, and RunGetName steps
// frames until the routine has ended, so the checks that follow see its final state. Log lines go
// to a local vector while capture is on, and capture is switched off before that vector goes out
// of scope.
class NameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { e_.settings().Set("ServerURL", server_.url()); }
  // Runs the request to its end.
  void RunGetName() {
    const auto id = e_.routines().Start(GetName(e_));
    ASSERT_TRUE(StepUntil(e_, [&] { return !e_.routines().IsRunning(id); }));
  }

  // Declared before e_, so it is destroyed after the engine that talks to it.
  FakeScoreServer server_;
  engine::Engine e_{InMemoryEngine()};
};

TEST_F(NameServiceTest, StoresTheWholeAnswerAsPlayerId) {
  server_.Set(score::kNamePath, {200, "4711 x"});
  EXPECT_TRUE(NeedsPlayerId(e_.settings()));
  RunGetName();
  EXPECT_EQ(server_.Targets(score::kNamePath), std::vector<std::string>{std::string(score::kNamePath)});
  EXPECT_EQ(e_.settings().Get("PlayerID"), "4711 x");
  EXPECT_FALSE(NeedsPlayerId(e_.settings()));
}

TEST_F(NameServiceTest, LogsAFailureAndStoresNothing) {
  server_.Set(score::kNamePath, {503, "busy"});
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  RunGetName();
  e_.settings().Set("ServerURL", "http://127.0.0.1:1");  // nothing listens there
  RunGetName();
  engine::log::SetCapture(nullptr);
  EXPECT_FALSE(e_.settings().Has("PlayerID"));
  EXPECT_THAT(lines, Contains(HasSubstr("The name request failed: HTTP 503")));
  // One failure line per run: the 503 answer and the refused connection make 2.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("The name request failed") != std::string::npos;
                          }),
            2);
}

TEST_F(NameServiceTest, AStoredValueThatIsNoIdentifierIsAskedForAgain) {
  e_.settings().Set("PlayerID", "<html>\n<body>Sign in</body>\n</html>\n");  // an older build
  EXPECT_TRUE(NeedsPlayerId(e_.settings()));
  server_.Set(score::kNamePath, {200, "4711"});
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  RunGetName();
  engine::log::SetCapture(nullptr);
  EXPECT_EQ(e_.settings().Get("PlayerID"), "4711");
  EXPECT_FALSE(NeedsPlayerId(e_.settings()));
  // ElementsAre allows exactly one captured line, so any extra log output fails too.
  EXPECT_THAT(lines, ::testing::ElementsAre(HasSubstr("no player identifier")));
}

TEST_F(NameServiceTest, RefusesAnAnswerThatIsNoIdentifierWithOneLine) {
  const struct {
    const char* what;
    std::string body;
  } kCases[] = {
      {"empty", ""},
      {"not UTF-8", "4711\xff\xfe"},
      {"an error page", "<html>\n<body>Sign in to the hotel network</body>\n</html>\n"},
      {"too long for a board name", std::string(59, '7')},
      {"a board separator", "47;11"},
      {"a control character", "47\t11"},
  };
  // The engine is shared by the cases; as none of them may store a PlayerID, the next one starts
  // without it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    server_.Set(score::kNamePath, {200, c.body});
    std::vector<std::string> lines;
    engine::log::SetCapture(&lines);
    RunGetName();
    engine::log::SetCapture(nullptr);
    EXPECT_FALSE(e_.settings().Has("PlayerID"));
    EXPECT_THAT(lines, ::testing::ElementsAre(HasSubstr("no player identifier")));
  }
  // 58 digits are still taken, one fewer than in the refused case; behind the prefix "Player" they
  // make 6 + 58 = 64 characters.
  server_.Set(score::kNamePath, {200, std::string(58, '7')});
  RunGetName();
  EXPECT_EQ(e_.settings().Get("PlayerID"), std::string(58, '7'));
}

}  // namespace
}  // namespace game
