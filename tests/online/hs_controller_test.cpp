// Tests of the score board component against a loopback stand-in server: rows, board
// answers, the posting request, the request rhythm, and the window's paging and scrolling.
#include "online/hs_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/md5.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "online/score_panel.h"
#include "tests/online/fake_score_server.h"
#include "tests/online/online_test_support.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Runs the score board against a local server that returns prepared answers and remembers what was
// asked. Tests set the answer, build the board with StartBoard, then step the engine until the
// server has seen the expected requests and the client has none pending, and finally compare rows,
// status line, log lines or request targets. The engine must keep being stepped, since the board's
// routines advance with its frames. A second fixture builds on the first to test the window's
// paging and scrolling.
constexpr const char* kKey = "123456789";
// The player's own row is drawn in green, other filled rows in black.
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlack{0, 0, 0, 1};

class HSControllerTest : public ::testing::Test {
 protected:
  // The answers and settings have to be in place before StartBoard, whose first frame already
  // sends a board request and a post.
  void SetUp() override {
    server_.Set(score::kBoardPath, {200, ""});
    server_.Set(score::kPostPath, {200, "ok"});
    // The address ends in a slash while the paths begin with one; the posting test expects a
    // target with a single slash, so the join must not double it.
    e_.settings().Set("ServerURL", server_.url() + "/");
    e_.settings().Set("secretKey", kKey);
  }

  // Builds the board and runs its first frame; waits for the first board and post requests.
  HSController& StartBoard(std::function<int()> population = [] { return 1234; }) {
    // The population source is replaced before the first step because the first post already reads
    // it.
    HSController& board = BuildScoreBoard(e_);
    board.population = std::move(population);
    e_.Step(0);
    EXPECT_TRUE(WaitForRequests(1, 1));
    return board;
  }
  // Reaching the counts is not enough: the server notes a request before its answer is sent.
  // Waiting for zero pending requests makes sure the client has received the answer as well. The
  // counts are minimums, so tests that need an exact number compare it themselves.
  bool WaitForRequests(std::size_t boards, std::size_t posts) {
    return StepUntil(e_, [&] {
      return server_.Targets(score::kBoardPath).size() >= boards &&
             server_.Targets(score::kPostPath).size() >= posts && e_.http().pending() == 0;
    });
  }
  // Serves body, runs one board request and waits until it has been shown.
  void ShowAnswer(HSController& board, int status, const std::string& body) {
    server_.Set(score::kBoardPath, {status, body});
    // The count is taken before the extra request starts, so earlier requests cannot satisfy the
    // wait. The request is started directly and does not depend on the board's timer; posts are
    // not waited for.
    const std::size_t before = server_.Targets(score::kBoardPath).size();
    e_.routines().Start(board.GetScores(), board.object().handle());
    ASSERT_TRUE(WaitForRequests(before + 1, 0));
  }
  // Builds name and score pairs with falling scores and a trailing semicolon: Pairs(2, 500) gives
  // "City500;500;City501;499;".
  static std::string Pairs(int count, int first = 0) {
    std::string body;
    for (int i = first; i < first + count; ++i)
      body += "City" + std::to_string(i) + ";" + std::to_string(1000 - i) + ";";
    return body;
  }

  FakeScoreServer server_;  // outlives the engine, whose kept-alive connections close first
  engine::Engine e_{InMemoryEngine()};
};

TEST_F(HSControllerTest, BuildsTheTemplateRowAndNinetyNineRankedCopies) {
  HSController& board = StartBoard();
  engine::SceneObject* rows = board.panelInstance->parent();
  ASSERT_EQ(rows->children().size(), 100u);
  EXPECT_EQ(rows->children()[0], board.panelInstance.get());
  EXPECT_FALSE(board.panelInstance->activeSelf());  // the template stays hidden and blank
  // Row 0 is the hidden template, so the index of a row is also its rank and counting starts at 1.
  for (int i = 1; i < HSController::kRows; ++i) {
    engine::SceneObject* row = rows->children()[std::size_t(i)];
    EXPECT_EQ(row->children()[0]->GetComponent<engine::Text>()->text, std::to_string(i) + ".");
    EXPECT_TRUE(row->children()[0]->GetComponent<engine::Text>()->enabled);
    // The arrays must point into the row of the same index, or answers would be written beside the
    // wrong rank.
    EXPECT_EQ(board.names[std::size_t(i)].get(), row->children()[1]->GetComponent<engine::Text>());
    EXPECT_EQ(board.scores[std::size_t(i)].get(), row->children()[2]->GetComponent<engine::Text>());
  }
}

TEST_F(HSControllerTest, FillsRowsFromTheBoardAndMarksTheOwnRowGreen) {
  e_.settings().Set("PlayerID", "7");
  HSController& board = StartBoard();
  // Remembers what an unfilled row shows, to prove that an answer with two pairs leaves the third
  // row alone.
  const std::string row3Before = board.names[3]->text;
  // "Player" followed by the stored ID is the own name, so Player7 becomes "You" while Player12
  // keeps its name. The answer has no closing semicolon, and the last score must still be read.
  ShowAnswer(board, 200, "Player12;500;Player7;320");
  EXPECT_EQ(board.names[1]->text, "Player12");
  EXPECT_EQ(board.scores[1]->text, "500");
  EXPECT_EQ(board.names[1]->color, kBlack);
  EXPECT_EQ(board.names[2]->text, "You");
  EXPECT_EQ(board.scores[2]->text, "320");
  EXPECT_EQ(board.names[2]->color, kGreen);
  EXPECT_EQ(board.names[3]->text, row3Before);
  EXPECT_EQ(board.names[0]->text, "");  // the template row is never filled
}

TEST_F(HSControllerTest, ShortAnswersKeepTheRowsBelowAndLongOnesStopAtNinetyNine) {
  HSController& board = StartBoard();
  // City0 goes to row 1, so row 99 holds City98 with 1000 - 98 = 902, and the remaining 51 pairs
  // are dropped.
  ShowAnswer(board, 200, Pairs(150));
  EXPECT_EQ(board.names[99]->text, "City98");
  EXPECT_EQ(board.scores[99]->text, "902");

  // City500 to City502 fill rows 1 to 3. The lone field has no score and is ignored, so row 4
  // still shows City3 with 997.
  ShowAnswer(board, 200, Pairs(3, 500) + "Half");  // three pairs and an unpaired field
  EXPECT_EQ(board.names[3]->text, "City502");
  EXPECT_EQ(board.names[4]->text, "City3");  // from the earlier answer
  EXPECT_EQ(board.scores[4]->text, "997");
}

TEST_F(HSControllerTest, AFailedBoardRequestKeepsTheBoard) {
  HSController& board = StartBoard();
  ShowAnswer(board, 200, Pairs(5));
  // The first failure carries a well-formed pair, so the test fails if the body is used without
  // looking at the status.
  const struct {
    int status;
    const char* body;
  } kFailures[] = {{500, "Ghost;1"}, {404, ""}};
  for (const auto& failure : kFailures) {
    ShowAnswer(board, failure.status, failure.body);
    EXPECT_EQ(board.names[1]->text, "City0") << failure.status;
    EXPECT_EQ(board.scores[1]->text, "1000") << failure.status;
  }
  ShowAnswer(board, 200, "");  // an empty board changes nothing either
  EXPECT_EQ(board.names[5]->text, "City4");
}

TEST_F(HSControllerTest, AFailedBoardRequestSaysSoInOneLineUntilAnAnswerComes) {
  HSController& board = StartBoard();
  ASSERT_TRUE(board.statusLine);
  EXPECT_EQ(board.statusLine->text, "");
  ShowAnswer(board, 200, Pairs(2));
  ShowAnswer(board, 500, "Ghost;1");
  EXPECT_EQ(board.statusLine->text, "The score server answered with an error (HTTP 500).");
  EXPECT_EQ(board.names[1]->text, "City0");  // the rows stay as they were

  board.highscoreURL = "http://127.0.0.1:1/display.php";  // nothing listens there
  e_.routines().Start(board.GetScores(), board.object().handle());
  // ShowAnswer cannot be used here, because it waits for the server to count a request that never
  // arrives; the end of the pending request is the sign instead.
  ASSERT_TRUE(StepUntil(e_, [&] { return e_.http().pending() == 0; }));
  EXPECT_EQ(board.statusLine->text, "The score server cannot be reached.");

  board.highscoreURL = server_.url() + std::string(score::kBoardPath);
  ShowAnswer(board, 200, Pairs(2));
  // A good answer clears the message, so an old failure does not stay on screen.
  EXPECT_EQ(board.statusLine->text, "");
}

TEST_F(HSControllerTest, PostsTheEscapedBoardNamePopulationAndSignature) {
  // The space and the ampersand would break the query if they were sent as they are.
  e_.settings().Set("PlayerID", "a b&c");
  StartBoard([] { return 4321; });
  const std::string name = "Playera b&c";
  // The name is percent-encoded in the query, but the hash is taken over the plain name, the score
  // and the key, joined without separators.
  EXPECT_EQ(server_.Targets(score::kPostPath).front(),
            "/api/games/Pomerin/addscore.php?&name=Playera%20b%26c&score=4321&hash=" +
                engine::Md5Hex(name + "4321" + kKey));
}

TEST_F(HSControllerTest, ANewDevicePostsAsPlayerAndAnEmptyCityAsZero) {
  std::vector<std::string> lines;
  // The capture points at a local vector and must be switched off before the vector goes out of
  // scope. StartBoard waits for the first post, so its log lines fall within the capture.
  engine::log::SetCapture(&lines);
  StartBoard([] { return 0; });
  engine::log::SetCapture(nullptr);
  // Without a stored ID the name is just "Player", and a population of zero is posted rather than
  // skipped.
  EXPECT_EQ(server_.Targets(score::kPostPath).front(),
            "/api/games/Pomerin/addscore.php?&name=Player&score=0&hash=" +
                engine::Md5Hex(std::string("Player0") + kKey));
  EXPECT_THAT(lines, Contains(HasSubstr("Posting Score : Player : 0")));
}

TEST_F(HSControllerTest, LogsARefusedPost) {
  // Replaces the good answer from SetUp before the board is built, so the very first post is
  // refused.
  server_.Set(score::kPostPath, {403, "bad hash"});
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  StartBoard();
  engine::log::SetCapture(nullptr);
  EXPECT_THAT(lines, Contains(HasSubstr("There was an error posting the high score: HTTP 403")));
}

TEST_F(HSControllerTest, RequestsAtOnceAfterFiveSecondsAndEveryThirtySeconds) {
  StartBoard();
  // The steps add up to 4.9, 5.1, 34.8, 35.1 and 65.1 seconds, just before and after the requests
  // due at 5 and 35 and past the one at 65. The count therefore goes 1, 2, 2, 3, 4.
  const struct {
    float seconds;
    std::size_t requests;
  } kSteps[] = {{4.9f, 1}, {0.2f, 2}, {29.7f, 2}, {0.3f, 3}, {30, 4}};
  for (const auto& step : kSteps) {
    e_.Step(step.seconds);
    ASSERT_TRUE(WaitForRequests(step.requests, step.requests)) << e_.time().time;
    // The wait accepts more requests than asked for, so the exact comparison is what catches one
    // sent too early.
    EXPECT_EQ(server_.Targets(score::kBoardPath).size(), step.requests) << e_.time().time;
    EXPECT_EQ(server_.Targets(score::kPostPath).size(), step.requests) << e_.time().time;
  }
}

TEST_F(HSControllerTest, RequestsStopWhenTheBoardIsDestroyed) {
  HSController& board = StartBoard();
  e_.scene().Destroy(board.object());
  e_.Step(0);  // destruction takes effect at the end of the frame
  // Forty seconds pass the moments at 5 and 35 when a living board would have asked again.
  e_.Step(40);
  StepUntil(e_, [&] { return e_.http().pending() == 0; });
  EXPECT_EQ(server_.Targets(score::kBoardPath).size(), 1u);
}

// The window: hidden at first, toggled by the HUD, closed by its button, and showing twelve
// rows at a time that paging, the wheel and dragging move through.
class ScoreWindowTest : public HSControllerTest {
 protected:
  // A row counts when it and its parents are active, so a closed window has no visible ranks. The
  // template row is skipped.
  std::vector<int> VisibleRanks(const HSController& board) const {
    std::vector<int> ranks;
    for (int i = 1; i < HSController::kRows; ++i)
      if (board.names[std::size_t(i)]->object().activeInHierarchy()) ranks.push_back(i);
    return ranks;
  }
  // The rectangle comes from the last layout, so a frame must have run after the window was shown.
  engine::Vec2 ListCenter(const HSController& board) const {
    return board.list->screenRect().center();
  }
};

TEST_F(ScoreWindowTest, OpensClosesAndPagesThroughTheRows) {
  HSController& board = StartBoard();
  EXPECT_FALSE(board.shown());
  board.Toggle();
  e_.Step(0);
  EXPECT_TRUE(board.shown());
  EXPECT_EQ(VisibleRanks(board), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(board.rangeLabel->text, "Rows 1-12 of 99");

  board.Page(+1);
  EXPECT_EQ(VisibleRanks(board).front(), 13);
  // Ten more pages would run far past the end; the offset stops at 99 - 12 = 87, which makes 88
  // the first visible rank.
  for (int i = 0; i < 10; ++i) board.Page(+1);
  EXPECT_EQ(VisibleRanks(board), (std::vector<int>{88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98,
                                                    99}));
  // Paging back stops at the first row in the same way, as ten pages of twelve exceed the 87 rows
  // above.
  for (int i = 0; i < 10; ++i) board.Page(-1);
  EXPECT_EQ(VisibleRanks(board).front(), 1);

  auto* close = board.panel->Find("Close")->GetComponent<engine::Button>();
  close->Click();
  EXPECT_FALSE(board.shown());
}

TEST_F(ScoreWindowTest, WheelAndDragScrollTheList) {
  HSController& board = StartBoard();
  board.Show();
  e_.Step(0);  // lays the window out
  const engine::Vec2 center = ListCenter(board);
  e_.input().MovePointer(center);
  e_.input().AddWheel(-2);  // towards the user: later rows
  e_.Step(0);
  // One wheel step moves three rows, so two steps towards the user give an offset of 6.
  EXPECT_EQ(board.scrollOffset(), 6);

  // The row height is in interface units and the pointer in screen pixels, so it is multiplied by
  // the scale.
  const float rowPixels = board.rowHeight * board.list->pixelScale();
  e_.input().PressPointer();
  // The press gets a frame of its own so that the drag is measured from the centre, before the
  // pointer moves.
  e_.Step(0);
  e_.input().MovePointer(center + engine::Vec2(0, 4 * rowPixels));  // pull up four rows
  e_.Step(0);
  // Four rows are added to the 6 from the wheel. An offset of 10 hides ranks 1 to 10, so 11 comes
  // first.
  EXPECT_EQ(board.scrollOffset(), 10);
  EXPECT_EQ(VisibleRanks(board).front(), 11);
  e_.input().ReleasePointer();
  // The release is handled in its own frame, before the large move that must no longer count as
  // dragging.
  e_.Step(0);
  e_.input().MovePointer(center + engine::Vec2(0, 40 * rowPixels));
  e_.Step(0);
  EXPECT_EQ(board.scrollOffset(), 10);  // released: moving no longer scrolls

  e_.input().MovePointer({1, 1});  // outside the list the wheel does nothing
  // Five steps away from the user would bring the list back to the top from offset 10 if the wheel
  // were heeded here.
  e_.input().AddWheel(5);
  e_.Step(0);
  EXPECT_EQ(board.scrollOffset(), 10);
}

}  // namespace
}  // namespace game
