// The controls in the real window, driven by synthetic SDL mouse events: a whole placement
// (open the menu, pick a house, drag its preview, confirm) and the camera's drag and wheel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "city/data_manager.h"
#include "construction/construction_manager.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/window/window.h"
#include "input/input_manager.h"
#include "window/game_run.h"
#include "scenes/city_scene.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

class ControlsWindow : public testing::Test {
 protected:
  void SetUp() override {
    game::DataManager::ResetStatics();
    dir_ = window_test::ProcessTempDir() /
           ("controls-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    engine_ = window_test::MakeTestEngine(dir_, 5);
    window_ = std::make_unique<engine::Window>(*engine_, engine::WindowOptions{});
    pointer_ = std::make_unique<window_test::TestPointer>();
    game::CitySceneOptions city;
    city.propSeed = 5;
    game::BuildCityScene(*engine_, city);
    Frames(2);  // the opening sequence
    engine_->scene().ForEachObject([&](engine::SceneObject& o) {
      if (auto* i = o.GetComponent<game::InputManager>()) input_ = i;
    });
    ASSERT_TRUE(input_);
  }
  void TearDown() override {
    pointer_.reset();
    window_.reset();
    engine_.reset();
    game::DataManager::ResetStatics();
    fs::remove_all(dir_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window_->PumpEvents());
      engine_->Step(1.f / 60);
      window_->Render();
    }
  }
  // Engine screen pixels (origin bottom-left) -> SDL window coordinates (origin top-left).
  void Push(Uint32 type, const Vec2& at, float wheel = 0) {
    pointer_->Push(type, int(at.x), engine_->display().height - int(at.y), wheel);
  }
  // A press, a move in steps and a release, a frame after each event.
  void Drag(const Vec2& from, const Vec2& to, int steps) {
    Push(SDL_MOUSEMOTION, from);
    Push(SDL_MOUSEBUTTONDOWN, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Push(SDL_MOUSEMOTION, from + (to - from) * (float(i) / float(steps)));
      Frames(1);
    }
    Push(SDL_MOUSEBUTTONUP, to);
    Frames(1);
  }
  void Click(const Vec2& at) { Drag(at, at, 0); }
  // The centre of a widget's rect on screen, found by its object's name, after a frame that
  // lays out what the last click opened.
  Vec2 WidgetCentre(const std::string& name) {
    Frames(1);
    return window_test::WidgetCentre(*engine_, name);
  }
  Vec2 ScreenOf(const Vec3& world) {
    const Vec3 s = input_->mainCamera->WorldToScreenPoint(world, engine_->display());
    return {s.x, s.y};
  }
  game::Player& city() { return *game::DataManager::PLAYER; }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<window_test::TestPointer> pointer_;
  game::InputManager* input_ = nullptr;
};

TEST_F(ControlsWindow, AHouseIsPlacedWithTheMouse) {
  // The cell north of the first road at (5, 0), cleared of a prop for the test.
  if (game::DataManager::GetProp({5, 0, 1})) input_->CM->DestroyProp({5, 1});
  Click(WidgetCentre("BuildButton"));
  ASSERT_TRUE(input_->buildPanel->activeInHierarchy());
  Click(WidgetCentre("House"));
  ASSERT_EQ(input_->Tur, 1);
  Frames(1);

  const Vec3 target{10, 0, 2};  // cell (5, 1)
  Drag(ScreenOf(input_->PlaceObject->position() + Vec3(0, 0.5f, 0)), ScreenOf(target), 12);
  EXPECT_EQ(input_->object().position(), target);
  Click(WidgetCentre("Confirm"));
  EXPECT_EQ(input_->Tur, -1);
  EXPECT_EQ(city().Tilemap(5, 1).cellType, game::CellType::Structure);
  ASSERT_EQ(city().Constructions.size(), 1u);
  EXPECT_EQ(std::pair(city().Constructions[0].xPosition, city().Constructions[0].zPosition),
            std::pair(5, 1));
  const engine::SceneObject* site = city().Tilemap(5, 1).structure.get();
  ASSERT_TRUE(site);
  EXPECT_EQ(site->position(), target);
}

TEST_F(ControlsWindow, ADragPansAndTheWheelZooms) {
  engine::SceneObject& cam = input_->mainCamera->object();
  const Vec3 start = cam.position();
  const Vec2 centre{640, 400};
  // The pointer held left of its press point: the view slides east while it is held.
  Push(SDL_MOUSEMOTION, centre);
  Push(SDL_MOUSEBUTTONDOWN, centre);
  Frames(1);
  Push(SDL_MOUSEMOTION, centre + Vec2(-200, 0));
  Frames(30);
  Push(SDL_MOUSEBUTTONUP, centre + Vec2(-200, 0));
  Frames(1);
  const Vec3 panned = cam.position();
  EXPECT_GT(panned.x, start.x + 1);
  EXPECT_FLOAT_EQ(panned.y, start.y);

  Push(SDL_MOUSEMOTION, centre);
  Push(SDL_MOUSEWHEEL, centre, 2);
  Frames(1);
  EXPECT_NEAR(glm::distance(cam.position(), panned), 2 * input_->wheelStep, 1e-3);
  EXPECT_LT(cam.position().y, panned.y);
}

}  // namespace
