// The renderer's shortcuts against drawing the same frame plainly, pixel for pixel: two threads
// drawing half the screen each against one, and moving casters' shadows drawn over the kept
// map against a map drawn afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_state.h"
#include "engine/render/renderer_at.h"
#include "engine/scene/scene_object.h"
#include "engine/window/window.h"
#include "scenes/city_scene.h"
#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;

class SceneDrawing : public testing::Test {
 protected:
  void SetUp() override {
    game::DataManager::ResetStatics();
    dir_ = window_test::RunDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    engine_ = window_test::MakeTestEngine(dir_ / "data", 7);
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
  // Looks at target from the south, 60 degrees down, from distance units.
  void LookAt(const engine::Vec3& target, float distance) {
    engine::Camera* camera = engine_->render().camera.get();
    ASSERT_TRUE(camera);
    const engine::Vec3 back = glm::normalize(engine::Vec3(0, std::sqrt(3.f), -1));
    camera->object().SetPosition(target + back * distance);
    camera->object().LookAt(target);
  }
  // The current state drawn again, with the scene drawn by one thread or two.
  window_test::Png Draw(bool parallel, const std::string& name) {
    engine_->render().parallelDrawing = parallel;
    const fs::path file = dir_ / (name + ".png");
    engine_->render().RequestScreenshot(file);
    window_->Render();
    return window_test::LoadPng(file);
  }

  static long DifferingPixels(const window_test::Png& a, const window_test::Png& b) {
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_GT(a.w, 0);
    if (a.rgb.size() != b.rgb.size()) return -1;
    long differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
      differing +=
          a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return differing;
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Window> window_;
};

TEST_F(SceneDrawing, TwoThreadsDrawTheSamePictureAsOne) {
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
    LookAt(c.target, c.distance);
    engine_->render().renderScale = c.renderScale;
    engine_->render().msaaSamples = c.samples;
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_EQ(DifferingPixels(Draw(false, "one"), Draw(true, "two")), 0);
  }
}

TEST_F(SceneDrawing, MovingShadowsOverTheKeptMapMatchAMapDrawnAfresh) {
  // Boxes that move every frame cast their shadows over the trees' and rocks' (a shadow left
  // behind, or a settled one not put back, shows): a few, and a field of them covering more of
  // the map than there is room to keep, which makes the next frame draw it afresh.
  struct Case {
    int side;       // boxes in a square of side x side
    float spacing;  // world units between them
  };
  const engine::Vec3 target{32, 0, 8};
  const auto material = engine::MakeMaterial(engine::Color::Rgb8(200, 60, 40));
  for (const Case& c : {Case{4, 5}, Case{22, 2.5f}}) {
    SCOPED_TRACE(c.side);
    LookAt(target, 30);
    std::vector<engine::SceneObject*> boxes;
    const float half = 0.5f * float(c.side - 1) * c.spacing;
    for (int z = 0; z < c.side; ++z)
      for (int x = 0; x < c.side; ++x)
        boxes.push_back(&engine::RendererAt(*engine_,
                                            target + engine::Vec3(float(x) * c.spacing - half, 1,
                                                                  float(z) * c.spacing - half),
                                            engine::meshes::Box({1.2f, 2, 1.2f}), material)
                             .object());
    for (int frame = 0; frame < 6; ++frame) {
      for (engine::SceneObject* box : boxes)
        box->SetPosition(box->position() + engine::Vec3(0.7f, 0, 0.4f));
      Frame();
    }
    const window_test::Png kept = Draw(true, "kept");
    // Elsewhere and back: the light's frame changes, so the map is drawn afresh.
    LookAt(target + engine::Vec3(200, 0, 200), 30);
    Draw(true, "away");
    LookAt(target, 30);
    EXPECT_EQ(DifferingPixels(kept, Draw(true, "afresh")), 0);
    for (engine::SceneObject* box : boxes) engine_->scene().Destroy(*box);
    Frame();
  }
}

}  // namespace
