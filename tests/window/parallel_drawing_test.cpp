// The scene drawn by two threads, half the screen each, against the same frame drawn by one:
// the halves must join without a seam and match pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/window/window.h"
#include "scenes/city_scene.h"
#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;

class ParallelDrawing : public testing::Test {
 protected:
  void SetUp() override {
    game::DataManager::ResetStatics();
    dir_ = window_test::RunDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::EngineOptions o;
    o.dataDir = dir_ / "data";
    o.seed = 7;
    o.seeded = true;
    o.persistSettings = false;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    engine_->settings().Set("ServerURL", "http://127.0.0.1:1");  // no score server
    window_ = std::make_unique<engine::Window>(*engine_, engine::WindowOptions{});
    game::CitySceneOptions city;
    city.propSeed = 7;
    game::BuildCityScene(*engine_, city);
    for (int i = 0; i < 3; ++i) Frame();  // the opening sequence
  }
  void TearDown() override {
    window_.reset();
    engine_.reset();
    game::DataManager::ResetStatics();
  }

  void Frame() {
    ASSERT_TRUE(window_->PumpEvents());
    engine_->Step(1.f / 60);
    window_->Render();
  }
  // The current state drawn again, with the scene drawn by one thread or two.
  window_test::Png Draw(bool parallel, const std::string& name) {
    engine_->render().parallelDrawing = parallel;
    const fs::path file = dir_ / (name + ".png");
    engine_->render().RequestScreenshot(file);
    window_->Render();
    return window_test::LoadPng(file);
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Window> window_;
};

TEST_F(ParallelDrawing, TwoThreadsDrawTheSamePictureAsOne) {
  // Trees, rocks and the first road across the middle of the screen, at two zooms, with the
  // scene at a lower scale (the split moves with the target's width) and multisampled (the
  // target's colour is no texture then).
  struct Case {
    engine::Vec3 target;  // world point looked at from the south, 60 degrees down
    float distance, renderScale;
    int samples;
  };
  for (const Case& c : {Case{{32, 0, 8}, 30, 1, 0}, Case{{32, 0, 30}, 84, 1, 0},
                        Case{{16, 0, 12}, 20, 0.7f, 0}, Case{{32, 0, 8}, 30, 1, 4}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " units, " << c.samples << " samples");
    engine::Camera* camera = engine_->render().camera.get();
    ASSERT_TRUE(camera);
    const engine::Vec3 back = glm::normalize(engine::Vec3(0, std::sqrt(3.f), -1));
    camera->object().SetPosition(c.target + back * c.distance);
    camera->object().LookAt(c.target);
    engine_->render().renderScale = c.renderScale;
    engine_->render().msaaSamples = c.samples;
    for (int i = 0; i < 2; ++i) Frame();
    const window_test::Png one = Draw(false, "one"), two = Draw(true, "two");
    ASSERT_EQ(one.w, two.w);
    ASSERT_EQ(one.h, two.h);
    ASSERT_GT(one.w, 0);
    long differing = 0;
    for (std::size_t i = 0; i < one.rgb.size(); i += 3)
      differing += one.rgb[i] != two.rgb[i] || one.rgb[i + 1] != two.rgb[i + 1] ||
                   one.rgb[i + 2] != two.rgb[i + 2];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
