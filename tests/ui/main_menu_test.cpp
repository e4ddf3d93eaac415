// The main menu and the loading screen: reset only with a saved city, reset stays on the menu,
// play leads through the loading screen into the city, and the loading bar's text.
#include "ui/main_menu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "city/player.h"
#include "engine/ui/widgets.h"
#include "tests/ui/menu_fixture.h"
#include "ui/loading_screen.h"

namespace game::testing {
namespace {

// The menu tests run over the real scenes: a save file is written or left out before the menu
// opens, the buttons are clicked, and frames are stepped until the scene or file has changed.
// Menu() looks the object up again on each call, so no reference is kept across a scene change.
// The loading screen is tested apart, first as plain text and fill functions, then with an engine
// of its own and a load that halts until it is released.
class MainMenuTest : public MenuTest {
 protected:
  MainMenu& Menu() {
    MainMenu* menu = Find<MainMenu>();
    EXPECT_TRUE(menu);
    return *menu;
  }
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // menu opens. An empty object is enough to bring up the reset button.
  void SaveSomething() { std::ofstream(savePath()) << "{}"; }
};

TEST_F(MainMenuTest, FirstLaunchHidesResetAndPlayStartsANewCity) {
  Open(kMainMenuScene);
  EXPECT_FALSE(Menu().resetButton->activeSelf());
  EXPECT_TRUE(Menu().playButton->activeInHierarchy());

  Menu().playButton->GetComponent<engine::Button>()->Click();
  Frames(1);
  EXPECT_EQ(scene(), kLoadingScene);
  // The city loads over an unknown number of frames, so both the scene and the player are awaited
  // rather than a fixed count.
  ASSERT_TRUE(FramesUntil([&] { return scene() == kGameScene && DataManager::PLAYER; }));
  Frames(1);  // the opening sequence
  ASSERT_TRUE(DataManager::PLAYER);
  ASSERT_EQ(DataManager::PLAYER->Structures.size(), 1u);
  EXPECT_EQ(DataManager::PLAYER->Structures[0]->xPositions, std::vector<int>{5});
  EXPECT_EQ(DataManager::PLAYER->Structures[0]->zPositions, std::vector<int>{0});
}

TEST_F(MainMenuTest, ResetAsksFirstThenDeletesTheCityAndStaysOnTheMenu) {
  SaveSomething();
  Open(kMainMenuScene);
  ASSERT_TRUE(Menu().resetButton->activeSelf());
  Menu().resetButton->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(Menu().asking());
  EXPECT_TRUE(std::filesystem::exists(savePath()));  // asking deletes nothing

  Named("Delete")->GetComponent<engine::Button>()->Click();
  Frames(2);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  EXPECT_EQ(scene(), kMainMenuScene);
  EXPECT_FALSE(Menu().resetButton->activeSelf());  // nothing left to reset
  EXPECT_FALSE(Menu().asking());
}

TEST_F(MainMenuTest, KeepingTheCityClosesTheQuestionAndEscDoesTheSame) {
  SaveSomething();
  Open(kMainMenuScene);
  Menu().AskReset();
  Named("Keep")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(Menu().asking());
  Menu().AskReset();
  // The key press is only queued here; the menu acts on it in the next frame.
  engine_->input().PressEscape();
  Frames(1);
  EXPECT_FALSE(Menu().asking());
  EXPECT_TRUE(std::filesystem::exists(savePath()));
}

TEST(LoadingText, ShowsTheShareOfTheLoadWithThePercentSignFirst) {
  // A progress of 0.9 counts as fully loaded, so 0.45 / 0.9 gives 50% and 0.3 / 0.9 gives 33.3%.
  // Anything above 0.9 is capped at 100%.
  const struct {
    float progress;
    const char* text;
    float fill;
  } kCases[] = {{0, "%0.0", 0},
                {0.45f, "%50.0", 0.5f},
                {0.9f, "%100.0", 1},
                {1, "%100.0", 1},
                {0.3f, "%33.3", 0.3333f}};
  for (const auto& c : kCases) {
    EXPECT_EQ(LoadingScreen::Text(c.progress), c.text) << c.progress;
    EXPECT_NEAR(LoadingScreen::Fill(c.progress), c.fill, 1e-4) << c.progress;
  }
}

// The real loading screen over a stand-in city whose load stops halfway until released.
TEST(LoadingScreenScene, WaitsHalfASecondThenShowsTheLoadOnBarAndText) {
  // Atomic because the load spins on it in another thread while the test thread steps the engine.
  std::atomic<bool> release{false};
  engine::Engine e;
  // Declared after the engine and so destroyed before it: even when an ASSERT leaves the test
  // early, the flag is set before the engine is torn down.
  struct Release {
    std::atomic<bool>& flag;
    ~Release() { flag = true; }  // the loader is never left spinning
  } releaseOnExit{release};
  e.scenes().Register(kLoadingScene,
                      {"Loading", {}, [](engine::Engine& en) { BuildLoadingScreen(en); }});
  e.scenes().Register(kGameScene, {"City",
                                   [&](std::atomic<float>& progress) {
                                     progress = 0.5f;
                                     while (!release) std::this_thread::yield();
                                   },
                                   [](engine::Engine& en) { en.scene().Create("City"); }});
  e.scenes().LoadScene(kLoadingScene);
  // LoadScene only asks for the change; it takes effect at the end of the frame, and the loading
  // screen can be looked up after that.
  e.scenes().EndFrame();
  LoadingScreen* screen = nullptr;
  e.scene().ForEachObject([&](engine::SceneObject& o) {
    if (!screen) screen = o.GetComponent<LoadingScreen>();
  });
  ASSERT_TRUE(screen);
  // 25 frames of 1/60 s come to about 0.42 s, short of the half second.
  for (int i = 0; i < 25; ++i) e.Step(1.f / 60);  // within the first half second
  EXPECT_EQ(screen->loadingText->text, "%0.0");
  EXPECT_EQ(screen->LoadingBar->fillAmount, 0);

  // The load runs in real time, not in stepped frames, so the waits are bounded by the wall clock.
  // Both loops share this one deadline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (screen->loadingText->text != "%50.0" && std::chrono::steady_clock::now() < deadline)
    e.Step(1.f / 60);
  EXPECT_EQ(screen->loadingText->text, "%50.0");
  EXPECT_FLOAT_EQ(screen->LoadingBar->fillAmount, 0.5f);
  EXPECT_EQ(e.scenes().activeScene(), kLoadingScene);

  release = true;
  while (e.scenes().activeScene() != kGameScene && std::chrono::steady_clock::now() < deadline)
    e.Step(1.f / 60);
  EXPECT_EQ(e.scenes().activeScene(), kGameScene);
  EXPECT_TRUE(e.scene().FindByName("City"));
}

}  // namespace
}  // namespace game::testing
