// The menus in the real window, driven by synthetic SDL events: main menu -> loading screen
// -> city with a mouse click, each screen checked by its pixels; Esc opens the pause menu and
// F12 writes a screenshot into the data directory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "engine/window/window.h"
#include "scenes/game_scenes.h"
#include "audio/volume_settings.h"
#include "ui/loading_screen.h"
#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using window_test::Png;

bool Grass(int r, int g, int b) { return g > r + 20 && g > b + 20; }
bool Blue(int r, int g, int b) { return b > r + 60 && b > g + 30; }

class MenuWindow : public testing::Test {
 protected:
  void SetUp() override {
    game::DataManager::ResetStatics();
    dir_ = window_test::RunDir("menus");
    fs::remove_all(dir_ / "data");
    engine_ = window_test::MakeTestEngine(dir_ / "data", 4);
    window_ = std::make_unique<engine::Window>(*engine_, engine::WindowOptions{});
    pointer_ = std::make_unique<window_test::TestPointer>();
    game::CitySceneOptions city;
    city.propSeed = 4;
    game::RegisterGameScenes(*engine_, std::move(city));
    engine_->scenes().LoadScene(game::kMainMenuScene);
    engine_->scenes().EndFrame();
  }
  void TearDown() override {
    pointer_.reset();
    window_.reset();
    engine_.reset();
    game::DataManager::ResetStatics();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window_->PumpEvents());
      engine_->Step(1.f / 60);
      window_->Render();
    }
  }
  Png Shot(const std::string& name) {
    const fs::path file = dir_ / (name + ".png");
    fs::remove(file);
    engine_->render().RequestScreenshot(file);
    Frames(1);
    return window_test::LoadPng(file);
  }
  // Engine screen pixels (origin bottom-left) -> SDL window coordinates (origin top-left).
  void Click(const Vec2& at) {
    const int x = int(at.x), y = engine_->display().height - int(at.y);
    pointer_->Push(SDL_MOUSEMOTION, x, y);
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
      pointer_->Push(type, x, y);
      Frames(1);
    }
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    Frames(1);
  }
  Vec2 WidgetCentre(const std::string& name) { return window_test::WidgetCentre(*engine_, name); }
  int scene() const { return engine_->scenes().activeScene(); }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<window_test::TestPointer> pointer_;
};

TEST_F(MenuWindow, PlayClickedOnTheMenuLeadsThroughTheLoadingScreenIntoTheCity) {
  Frames(3);
  const Vec2 play = WidgetCentre("Play");
  const Png menu = Shot("main-menu");
  ASSERT_EQ(menu.w, 1280);
  ASSERT_EQ(menu.h, 720);
  const int px = int(play.x), py = 720 - int(play.y);
  EXPECT_GT(menu.Share(px - 100, py - 15, px + 100, py + 15, Blue), 0.6);  // the Play button
  EXPECT_LT(menu.Mean(90, 520, 470, 545), 70);             // the dark panel under the buttons
  EXPECT_GT(menu.Share(700, 500, 1280, 720, Grass), 0.5);  // the island behind

  Click(play);
  ASSERT_EQ(scene(), game::kLoadingScene);
  const Png loading = Shot("loading-screen");
  // The navy screen, the bar's dark track across the middle, the percentage under it.
  EXPECT_GT(loading.Share(0, 0, 1280, 200,
                          [](int r, int g, int b) { return b > r + 25 && b > g + 10 && r < 70; }),
            0.9);
  EXPECT_LT(loading.Mean(330, 362, 950, 378), loading.Mean(330, 300, 950, 330) - 5);
  EXPECT_GT(loading.Share(560, 415, 720, 445,
                          [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
            0.05);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (scene() != game::kGameScene && std::chrono::steady_clock::now() < deadline) Frames(1);
  ASSERT_EQ(scene(), game::kGameScene);
  Frames(3);
  const Png city = Shot("city");
  EXPECT_GT(city.Share(0, 200, 1280, 720, Grass), 0.5);
}

TEST_F(MenuWindow, InTheCityTheBuildMenuAndTheBudgetPanelAnswerTheMouse) {
  // A saved city with every kind of building, the parliament at cells (17..18, 10..11).
  const fs::path saved =
      fs::path(POMERIN_CONTENT_DIR).parent_path() / "docs/scripts/every-kind-city.json";
  fs::create_directories(dir_ / "data");
  fs::copy_file(saved, dir_ / "data" / "PlayerData.json", fs::copy_options::overwrite_existing);
  Frames(3);
  Click(WidgetCentre("Play"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (scene() != game::kGameScene && std::chrono::steady_clock::now() < deadline) Frames(1);
  ASSERT_EQ(scene(), game::kGameScene);
  Frames(3);
  const Png city = Shot("city-before-panels");

  // The Build button opens the menu over the bottom of the screen: a dark panel of cards.
  Click(WidgetCentre("BuildButton"));
  const Png menu = Shot("build-menu");
  EXPECT_LT(menu.Mean(400, 560, 880, 700), city.Mean(400, 560, 880, 700) - 40);
  Key(SDLK_ESCAPE);  // closes it (the controls use the key up, so no pause menu opens)

  // A click on the parliament opens the budget panel in the middle of the screen.
  const engine::Camera* camera = engine_->render().camera.get();
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 at = camera->WorldToScreenPoint({35, 1, 21}, engine_->display());
  Click({at.x, at.y});
  Frames(1);
  const Png budget = Shot("budget-panel");
  EXPECT_LT(budget.Mean(480, 260, 800, 420), city.Mean(480, 260, 800, 420) - 40);
  EXPECT_GT(budget.Share(480, 260, 800, 420,
                         [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
            0.005);  // its white lines of text
}

TEST_F(MenuWindow, SettingsOpenFromTheMenuAndTheirControlsAnswerTheMouse) {
  Frames(3);
  const Png menu = Shot("menu-before-settings");
  Click(WidgetCentre("Settings"));
  const Png settings = Shot("settings-on-menu");
  // The panel's empty right of the sliders covers what showed bright sky and grass before.
  EXPECT_LT(settings.Mean(930, 120, 1050, 300), menu.Mean(930, 120, 1050, 300) - 40);

  Click(WidgetCentre("PostProcessing"));
  EXPECT_FALSE(engine_->render().postProcess.enabled);
  EXPECT_EQ(engine_->settings().Get("PostProcessing"), "off");
  const Vec2 music = WidgetCentre("MusicVolume");
  Click({music.x - 140, music.y});  // near the track's left end
  EXPECT_LT(game::VolumeSettings::Music(engine_->settings()), 0.2f);
  Click(WidgetCentre("Close"));
  Frames(1);
  EXPECT_EQ(engine_->scene().FindByName("SettingsPanel")->activeInHierarchy(), false);
}

TEST_F(MenuWindow, EscPausesTheCityAndF12WritesAScreenshotIntoTheDataDirectory) {
  engine_->scenes().LoadScene(game::kGameScene);
  Frames(3);
  const Png before = Shot("city-running");
  Key(SDLK_ESCAPE);
  const Png paused = Shot("city-paused");
  EXPECT_EQ(engine_->time().timeScale, 0);
  // The dim layer darkens the whole view around the pause panel.
  EXPECT_LT(paused.Mean(0, 600, 300, 720), before.Mean(0, 600, 300, 720) - 25);
  const Vec2 resume = WidgetCentre("Resume");
  EXPECT_GT(paused.Share(int(resume.x) - 80, 720 - int(resume.y) - 10, int(resume.x) + 80,
                         720 - int(resume.y) + 10, Blue),
            0.6);

  Key(SDLK_F12);
  Frames(2);
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(dir_ / "data"))
    if (entry.path().filename().string().rfind("Screenshot-", 0) == 0) shots.push_back(entry);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(window_test::LoadPng(shots[0]).w, 1280);
  engine::SceneObject* note = engine_->scene().FindByName("ShortcutNote");
  ASSERT_TRUE(note && note->activeSelf());
}

TEST_F(MenuWindow, PlayOverADamagedCatalogueShowsTheFaultAndQuitEndsTheGame) {
  const window_test::DamagedContent content(dir_ / "content");
  Frames(3);
  Click(WidgetCentre("Play"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (scene() != game::kGameScene && std::chrono::steady_clock::now() < deadline) Frames(1);
  ASSERT_EQ(scene(), game::kGameScene);
  Frames(2);
  EXPECT_TRUE(game::CityStartFailed(*engine_));
  EXPECT_EQ(game::DataManager::PLAYER, nullptr);
  WidgetCentre("StartFailureMessage");  // on screen
  EXPECT_EQ(engine_->scene().FindByName("StartFailureMessage")->GetComponent<engine::Text>()->text,
            content.fault());
  EXPECT_FALSE(engine_->quitRequested());  // the screen waits for the player
  const Png screen = Shot("start-failure");
  const Vec2 quit = WidgetCentre("Quit");
  EXPECT_GT(screen.Share(int(quit.x) - 100, 720 - int(quit.y) - 10, int(quit.x) + 100,
                         720 - int(quit.y) + 10,
                         [](int r, int g, int b) { return r > 150 && g < 110 && b < 100; }),
            0.6);
  Click(quit);
  EXPECT_TRUE(engine_->quitRequested());
}

}  // namespace
