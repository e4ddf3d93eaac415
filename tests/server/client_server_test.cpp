// The game's score client against the real score server on loopback: the name request, the
// post, and the board with the player's own row.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/platform/http_client.h"
#include "engine/platform/md5.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/widgets.h"
#include "online/hs_controller.h"
#include "online/name_service.h"
#include "online/score_panel.h"
#include "tests/online/online_test_support.h"
#include "tests/server/running_server.h"

namespace server {
namespace {

class ClientServerTest : public RunningServerTest {
 protected:
  void SetUp() override {
    RunningServerTest::SetUp();
    engine_ = std::make_unique<engine::Engine>(game::InMemoryEngine());
    engine_->settings().Set("ServerURL", url());
    engine_->settings().Set("secretKey", kKey);
  }
  void TearDown() override {
    engine_.reset();  // closes the client's connections before the server stops
    RunningServerTest::TearDown();
  }
  std::unique_ptr<engine::Engine> engine_;
};

TEST_P(ClientServerTest, NewPlayerGetsAnIdPostsAndSeesThemselvesAsYou) {
  engine::Engine& e = *engine_;
  const auto nameRequest = e.routines().Start(game::GetName(e));
  ASSERT_TRUE(game::StepUntil(e, [&] { return !e.routines().IsRunning(nameRequest); }));
  const std::string id = e.settings().Get("PlayerID");
  ASSERT_EQ(id.size(), 10u);

  ASSERT_TRUE(store_->AddScore("Player12", 500));  // a rival ahead of us
  game::HSController& board = game::BuildScoreBoard(e);
  board.population = [] { return 320; };
  e.Step(0);
  // The first board answer may come before the post is stored; the next cycle shows it.
  ASSERT_TRUE(game::StepUntil(e, [&] { return store_->CountPosts("Player" + id) == 1; }));
  e.Step(5);
  ASSERT_TRUE(game::StepUntil(e, [&] { return board.names[2]->text == "You"; }));
  EXPECT_EQ(board.names[1]->text, "Player12");
  EXPECT_EQ(board.scores[1]->text, "500");
  EXPECT_EQ(board.names[1]->color, engine::Color(0, 0, 0, 1));
  EXPECT_EQ(board.scores[2]->text, "320");
  EXPECT_EQ(board.names[2]->color, engine::Color(0, 1, 0, 1));
}

TEST_P(ClientServerTest, PostsSignedWithAnotherKeyAreRefused) {
  engine::Engine& e = *engine_;
  e.settings().Set("secretKey", "111111111");
  e.settings().Set("PlayerID", "99");
  game::HSController& board = game::BuildScoreBoard(e);
  board.population = [] { return 5; };
  e.Step(0);
  ASSERT_TRUE(game::StepUntil(e, [&] { return LogLines().size() >= 2 && e.http().pending() == 0; }));
  EXPECT_EQ(store_->CountPosts("Player99"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, ClientServerTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis), StoreKindName);

}  // namespace
}  // namespace server
