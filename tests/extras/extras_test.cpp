// Ambient motion, the frame-rate readout and the live post-processing values.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "extras/edit_values.h"
#include "extras/fps_text.h"
#include "extras/movement.h"
#include "extras/rotator.h"

namespace game {
namespace {

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class ExtrasTest : public testing::Test {
 protected:
  engine::Engine e;
};

TEST_F(ExtrasTest, MovementDriftsByGameTimeInWorldSpace) {
  engine::SceneObject& parent = e.scene().Create("Turned parent");
  parent.SetYaw(90);
  engine::SceneObject& o = e.scene().Create("Cloud", &parent);
  o.SetPosition({1, 2, 3});
  o.AddComponent<Movement>().movementVector = {2, 0, -1};
  e.time().timeScale = 0.5f;
  for (int i = 0; i < 30; ++i) e.Step(1 / 30.f);  // one real second, half a game second
  ExpectNear(o.position(), {2, 2, 2.5f}, 1e-3f);
}

TEST_F(ExtrasTest, RotatorTurnsPerFrameAboutItsOwnAxes) {
  engine::SceneObject& o = e.scene().Create("Vane");
  o.SetYaw(90);
  o.AddComponent<Rotator>().rotateAmmount = {0, 5, 0};
  // The amount is per frame: uneven frame times turn it the same.
  for (float dt : {0.01f, 0.1f, 0.03f}) e.Step(dt);
  EXPECT_FLOAT_EQ(o.yaw(), 105);

  engine::SceneObject& wheel = e.scene().Create("Wheel");
  wheel.SetYaw(90);
  wheel.AddComponent<Rotator>().rotateAmmount = {10, 0, 0};
  const engine::Vec3 axis = wheel.right();
  for (int i = 0; i < 9; ++i) e.Step(1 / 60.f);
  ExpectNear(wheel.right(), axis);  // turned about its own x axis, which stays put
  EXPECT_NEAR(glm::dot(wheel.forward(), engine::Vec3(1, 0, 0)), 0, 1e-4);  // 90 degrees on
}

TEST_F(ExtrasTest, FpsTextShowsTheTruncatedRateOncePerRefresh) {
  engine::SceneObject& o = e.scene().Create("FPS");
  auto& text = o.AddComponent<engine::Text>();
  auto& fps = o.AddComponent<FPStext>();
  e.time().timeScale = 0;  // the readout runs on real time
  e.Step(0.0169f);
  EXPECT_EQ(fps.text, &text);
  EXPECT_EQ(text.text, "59");
  for (int i = 0; i < 20; ++i) e.Step(0.04f);  // 0.8 s: not yet due
  EXPECT_EQ(text.text, "59");
  for (int i = 0; i < 6; ++i) e.Step(0.04f);  // past the second
  EXPECT_EQ(text.text, "25");
}

TEST_F(ExtrasTest, EditValuesPushesItsFieldsAndRebuildsOnlyOnChange) {
  auto& effect = e.render().postProcess;
  auto& values = e.scene().Create("Look").AddComponent<EditValues>();
  values.CopyFrom(effect);
  const int start = effect.revision;
  e.Step(1 / 60.f);
  EXPECT_EQ(effect.revision, start);  // the same look: nothing to rebuild

  values.Bloom = false;
  values.Vignette = true;
  values.VignetteColor = {0.2f, 0, 0, 1};
  values.VignetteAmount = 0.9f;
  values.LensDistortion = 0.3f;
  values.Distortion = true;
  values.Gamma = 0.5f;
  values.BlurAmount = 3;
  values.GlitchAmount = 0.2f;
  e.Step(1 / 60.f);
  EXPECT_EQ(effect.revision, start + 1);
  EXPECT_FALSE(effect.bloom.enabled);
  EXPECT_EQ(effect.vignette.color, engine::Color(0.2f, 0, 0, 1));
  EXPECT_FLOAT_EQ(effect.vignette.amount, 0.9f);
  EXPECT_TRUE(effect.lens.enabled);
  EXPECT_FLOAT_EQ(effect.lens.amount, 0.3f);
  EXPECT_FLOAT_EQ(effect.grading.gamma, 0.5f);
  EXPECT_FLOAT_EQ(effect.blur.radius, 3);
  EXPECT_FLOAT_EQ(effect.chromatic.glitch, 0.2f);
  e.Step(1 / 60.f);
  EXPECT_EQ(effect.revision, start + 1);

  // A copy of the settings reads back as the same look.
  EditValues copy;
  copy.CopyFrom(effect);
  EXPECT_TRUE(copy.Settings(effect).SameLook(effect));
}

TEST_F(ExtrasTest, EditValuesLeavesASwitchedOffEffectAlone) {
  auto& effect = e.render().postProcess;
  effect.enabled = false;
  const engine::PostProcessSettings before = effect;
  e.scene().Create("Look").AddComponent<EditValues>().Bloom = true;
  e.Step(1 / 60.f);
  EXPECT_TRUE(effect.SameLook(before));
  EXPECT_EQ(effect.revision, before.revision);
}

}  // namespace
}  // namespace game
