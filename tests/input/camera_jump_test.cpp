// A camera jump: the chosen screen point looks at the target afterwards, at the same height,
// and the camera stays inside its bounds.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "input/camera_jump.h"
#include "input/input_fixture.h"

namespace game::testing {
namespace {

class CameraJump : public InputTest {};

TEST_F(CameraJump, TheScreenPointLooksAtTheTargetFromTheSameHeight) {
  const engine::Camera& cam = *input().mainCamera;
  for (engine::Vec2 screen : {engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.73f, 0.5f}}) {
    SCOPED_TRACE(screen.x);
    const float height = camera().position().y;
    const engine::Vec3 target{30, 0, 24};
    LookAtPoint(input(), target, screen);
    const engine::Vec3 seen = cam.WorldToScreenPoint(target, engine_->display());
    EXPECT_NEAR(seen.x, screen.x * float(engine_->display().width), 1);
    EXPECT_NEAR(seen.y, screen.y * float(engine_->display().height), 1);
    EXPECT_FLOAT_EQ(camera().position().y, height);
  }
  LookAtPoint(input(), {5000, 0, -5000});  // far off the map: held at the bounds
  EXPECT_LT(camera().position().x, input().MaxX);
  EXPECT_GT(camera().position().z, input().MinZ);
}

}  // namespace
}  // namespace game::testing
