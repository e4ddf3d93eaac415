// The camera: pan from the press point, pinch and wheel zoom within the height bounds, the
// pitch from the height, keys, and Esc.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "input/input_fixture.h"
#include "ui/display_settings.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// One frame at 60 frames a second, the step that makes Frames(60) one second in these tests; the
// pinch distance below is worked out from it.
constexpr float kFrame = 1.f / 60;

class Camera : public InputTest {};

// Compares component by component, because positions built up over many float steps don't land on
// exact values.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Camera, PitchFollowsTheHeight) {
  // Below a height of 3 the pitch grows by 20 degrees per unit from 40 at 2.5, so 2.999 gives 40 +
  // 0.499 * 20 = 49.98. At 3 it jumps to 60 and stays there, which is why 2.999 and 3 are both
  // listed.
  const std::pair<float, float> cases[] = {{2.5f, 40}, {3, 60}, {40, 60}, {2.999f, 49.98f}};
  for (auto [height, pitch] : cases)
    EXPECT_NEAR(InputManager::PitchForHeight(height), pitch, 1e-3) << height;
  camera().SetPosition({20, 2.5f, 0});
  Frames(1);
  EXPECT_NEAR(camera().localEulerAngles().x, 40, 1e-3);
  EXPECT_NEAR(camera().localEulerAngles().y, 0, 1e-3);
}

TEST_F(Camera, AFingerHeldAboveItsPressPointSlidesTheViewSouth) {
  const Vec2 press{640, 200};
  Press(press);
  MoveTo(press + Vec2(0, 72));  // 0.1 screen heights above
  // Read after the move, so that the distance checked below comes from the held frames alone.
  const Vec3 before = camera().position();
  Frames(60);                                                // one second held still
  ExpectNear(camera().position(), before + Vec3(0, 0, -2));  // 0.1 x 20 per second

  // Half a unit from the edge, a second of sliding at 2 units would overshoot by 1.5; the camera
  // has to stop 0.01 inside the bound.
  camera().SetPosition({before.x, before.y, input().MinZ + 0.5f});
  Frames(60);
  EXPECT_FLOAT_EQ(camera().position().z, input().MinZ + 0.01f);
  Release(press + Vec2(0, 72));
}

TEST_F(Camera, WithReducedMotionTheMapFollowsTheFingerAndStopsWithIt) {
  engine_->settings().Set(DisplaySettings::kReducedMotionKey, "on");
  // Follows the pointer's ray to the plane y = 0. The ray has to point downwards: a level one
  // would divide by zero.
  const auto ground = [&](Vec2 screen) {
    const engine::Ray ray = input().mainCamera->ScreenPointToRay(screen, engine_->display());
    return ray.at(-ray.origin.y / ray.direction.y);
  };
  const Vec2 press{640, 200};
  Press(press);
  const Vec3 grabbed = ground(press);
  const Vec3 before = camera().position();
  MoveTo(press + Vec2(30, 72));
  ExpectNear(ground(press + Vec2(30, 72)), grabbed, 1e-2f);  // the same spot under the finger
  EXPECT_FLOAT_EQ(camera().position().y, before.y);
  const Vec3 moved = camera().position();
  EXPECT_GT(glm::distance(moved, before), 0.1f);
  Frames(60);  // held still: no slide
  ExpectNear(camera().position(), moved);
  Release(press + Vec2(30, 72));
}

TEST_F(Camera, PinchingInMovesTheCameraBackAlongItsView) {
  events().TouchDown(1, {500, 360});
  events().TouchDown(2, {800, 360});
  // This frame lets the camera see the starting gap of 300 pixels; the next one measures the
  // change against it.
  Frames(1);
  const Vec3 before = camera().position();
  const Vec3 forward = camera().forward();
  events().TouchMove(1, {510, 360});  // 10 pixels closer
  Frames(1);
  // Pinching is scaled by frame time: 10 pixels * 50 / 60 is about 8.3 units backwards.
  ExpectNear(camera().position(), before - forward * (10 * 50 * kFrame));

  camera().SetPosition({20, input().MaxY - 1, -8});
  // The gap closes by 50 more pixels, about 41.7 units back, far more than the single unit left
  // below MaxY.
  events().TouchMove(1, {560, 360});
  Frames(1);
  EXPECT_FLOAT_EQ(camera().position().y, input().MaxY - 0.01f);
  events().TouchUp(1, {560, 360});
  events().TouchUp(2, {800, 360});
  Frames(1);
}

TEST_F(Camera, EachWheelNotchStepsAlongTheViewAndStopsAtTheGround) {
  const Vec3 before = camera().position();
  const Vec3 forward = camera().forward();
  events().AddWheel(1);
  Frames(1);
  // Unlike the pinch, a notch is a fixed step with no frame time in it.
  ExpectNear(camera().position(), before + forward * input().wheelStep);
  events().AddWheel(100);
  Frames(1);
  EXPECT_FLOAT_EQ(camera().position().y, input().MinY + 0.01f);
  events().AddWheel(-1000);
  Frames(1);
  EXPECT_FLOAT_EQ(camera().position().y, input().MaxY - 0.01f);

  // Over a widget the wheel is that widget's (the score board scrolls with it).
  const Vec3 top = camera().position();
  events().MovePointer({90, 48});  // the Build button
  // The camera is at its upper bound, so the notch has to be an inward one: an outward one would
  // be held there anyway and prove nothing.
  events().AddWheel(1);
  Frames(1);
  EXPECT_EQ(camera().position(), top);
}

TEST_F(Camera, KeysPanAndZoom) {
  const Vec3 before = camera().position();
  events().PressKey(engine::Key::D);
  Frames(30);
  events().ReleaseKey(engine::Key::D);
  EXPECT_GT(camera().position().x, before.x + 5);
  EXPECT_FLOAT_EQ(camera().position().z, before.z);
  EXPECT_FLOAT_EQ(camera().position().y, before.y);

  events().PressKey(engine::Key::Plus);
  // Ten seconds of zooming in, long enough to reach the lower height bound from the start.
  Frames(600);
  EXPECT_FLOAT_EQ(camera().position().y, input().MinY + 0.01f);
  events().ReleaseKey(engine::Key::Plus);
}

TEST_F(Camera, EscapeCancelsPlacingLeavesDestroyModeAndClosesPanels) {
  input().SelectHouse(0);
  // The key is acted on in the next frame, hence the Frames(1) after each press.
  events().PressEscape();
  Frames(1);
  EXPECT_EQ(input().Tur, -1);
  EXPECT_FALSE(Open(input().DecisionPanel));
  input().DestroyClick(true);
  events().PressEscape();
  Frames(1);
  EXPECT_EQ(input().Tur, -1);
  EXPECT_TRUE(Open(input().DestroyIcon));
  input().ShowBuildPanel(true);
  events().PressEscape();
  Frames(1);
  EXPECT_FALSE(Open(input().buildPanel));
  EXPECT_TRUE(Open(input().buildPanelIcon));
}

}  // namespace
}  // namespace game::testing
