// Camera picking and projection in the left-handed frame; main camera and sun registration.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/render_state.h"

namespace engine {
namespace {

// Checks picking, projection and the camera matrices against each other under five orientations,
// with a real Engine supplying the scene and the display size. Place adds a new camera object on
// each call, and the screen maths is asked of the camera it returns, not of the main one. The last
// two tests cover which camera and which light the render state holds as objects come and go.
// Vectors are compared component by component, within 1e-4 unless a test says otherwise.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // Angles are in degrees: x is the pitch, positive looking down, and y the yaw, with 90 facing
  // +x.
  Camera& Place(const Vec3& position, const Vec3& euler) {
    SceneObject& o = engine_.scene().Create("camera");
    o.SetPosition(position);
    o.SetLocalEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
  // In pixels, halved as floats so that an odd size keeps its half: a width of 1281 gives 640.5.
  Vec2 Centre() const { return {display().width / 2.f, display().height / 2.f}; }
  const Display& display() const { return engine_.display(); }

  Engine engine_;
};

// Covers no turn, pitch with yaw, a yaw past 180, a negative pitch with roll, and a pitch one
// degree short of straight down.
const Vec3 kOrientations[] = {{0, 0, 0}, {30, 45, 0}, {60, 200, 0}, {-20, 310, 10}, {89, 90, 0}};

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardDirection) {
  for (const Vec3& euler : kOrientations) {
    Camera& cam = Place({3, 10, -4}, euler);
    const Ray ray = cam.ScreenPointToRay(Centre(), display());
    ExpectNear(ray.direction, cam.object().forward());
    // The ray starts on the near plane, straight ahead of the eye.
    ExpectNear(ray.origin, cam.object().position() + cam.object().forward() * cam.nearClip);
  }
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
  const Vec2 pixels[] = {{0, 0}, {1280, 720}, {100, 650}, {1000, 37.5f}, {640, 360}};
  for (const Vec3& euler : kOrientations) {
    Camera& cam = Place({-5, 20, 8}, euler);
    for (const Vec2& p : pixels) {
      // Points along one ray must land on the same pixel whatever their depth, so each pixel is
      // tried near, midway and far.
      for (float distance : {1.f, 35.f, 400.f}) {
        const Vec3 world = cam.ScreenPointToRay(p, display()).at(distance);
        const Vec3 back = cam.WorldToScreenPoint(world, display());
        EXPECT_NEAR(back.x, p.x, 0.02f);
        EXPECT_NEAR(back.y, p.y, 0.02f);
        EXPECT_GT(back.z, 0);
      }
    }
  }
}

// A mirrored frame would put points on the right at the left of the screen.
TEST_F(CameraTest, RightAndUpLandOnTheRightAndTopOfTheScreen) {
  for (const Vec3& euler : kOrientations) {
    Camera& cam = Place({0, 5, 0}, euler);
    const SceneObject& o = cam.object();
    const Vec3 ahead = o.position() + o.forward() * 10.f;
    const Vec3 right = cam.WorldToScreenPoint(ahead + o.right(), display());
    const Vec3 up = cam.WorldToScreenPoint(ahead + o.up(), display());
    EXPECT_GT(right.x, Centre().x);
    // The step is along the camera's own right axis, so even the rolled orientation must show no
    // vertical shift.
    EXPECT_NEAR(right.y, Centre().y, 1e-2f);
    EXPECT_GT(up.y, Centre().y);
    EXPECT_NEAR(up.x, Centre().x, 1e-2f);
    // z is the depth along forward, not the straight distance: this point is sqrt(101), about
    // 10.05, from the eye but must read 10.
    EXPECT_NEAR(right.z, 10, 1e-3f);
    // A point behind the eye has negative z, which is how a caller can tell it from one in front.
    EXPECT_LT(cam.WorldToScreenPoint(o.position() - o.forward(), display()).z, 0);
  }
}

TEST_F(CameraTest, YawNinetyLooksEastWithNorthOnTheLeft) {
  Camera& cam = Place({0, 0, 0}, {0, 90, 0});
  ExpectNear(cam.ScreenPointToRay(Centre(), display()).direction, {1, 0, 0});
  // View space looks along +z here, not along the -z customary in OpenGL, so five units east
  // becomes five units deep.
  ExpectNear(Vec3(cam.ViewMatrix() * Vec4(5, 0, 0, 1)), {0, 0, 5});
  const Vec3 north = cam.WorldToScreenPoint({10, 0, 3}, display());
  EXPECT_LT(north.x, Centre().x);
  const Vec3 south = cam.WorldToScreenPoint({10, 0, -3}, display());
  EXPECT_GT(south.x, Centre().x);
}

// What the renderer draws (view and projection matrices) matches what picking computes.
TEST_F(CameraTest, MatricesProjectWhereWorldToScreenPointDoes) {
  // Both sides are cast first, since integer division would turn 1280 / 720 into 1.
  const float aspect = float(display().width) / float(display().height);
  const Vec3 points[] = {{2, 1, 30}, {-20, 4, 50}, {7, -3, 12}};
  for (const Vec3& euler : kOrientations) {
    Camera& cam = Place({1, 2, 3}, euler);
    const Mat4 viewProjection = cam.ProjectionMatrix(aspect) * cam.ViewMatrix();
    for (const Vec3& local : points) {
      // The points are given in the camera's own space, 12 to 50 units ahead, so they stay in
      // front of it under each orientation.
      const Vec3 world = cam.object().TransformPoint(local);
      const Vec4 clip = viewProjection * Vec4(world, 1);
      const Vec2 ndc = Vec2(clip) / clip.w;
      const Vec3 expected = cam.WorldToScreenPoint(world, display());
      // Maps -1..1 to pixels: 0.5 on a width of 1280 gives 1.5 / 2 * 1280 = 960. y is not flipped,
      // so screen y grows upwards.
      EXPECT_NEAR((ndc.x + 1) / 2 * display().width, expected.x, 0.05f);
      EXPECT_NEAR((ndc.y + 1) / 2 * display().height, expected.y, 0.05f);
      // The projection puts the view depth into w, the same value WorldToScreenPoint returns as z.
      EXPECT_NEAR(clip.w, expected.z, 1e-3f);
      const float depth = clip.z / clip.w;  // GL depth range -1 near .. 1 far
      EXPECT_GT(depth, -1);
      EXPECT_LT(depth, 1);
    }
  }
}

TEST_F(CameraTest, FirstCameraIsMainUntilDestroyed) {
  Camera& first = Place({0, 0, 0}, {});
  Camera& second = Place({0, 0, 0}, {});
  EXPECT_EQ(engine_.render().camera.get(), &first);
  engine_.scene().Destroy(second.object());
  engine_.scene().FlushDestroyed();
  // Destroying a camera that is not the main one must leave the main one in place.
  EXPECT_EQ(engine_.render().camera.get(), &first);
  engine_.scene().Destroy(first.object());
  engine_.scene().FlushDestroyed();
  // Both cameras are gone by now, so this does not settle whether a surviving one would take over.
  EXPECT_FALSE(engine_.render().camera);
  Camera& third = Place({0, 0, 0}, {});
  EXPECT_EQ(engine_.render().camera.get(), &third);
}

TEST(Light, FirstLightIsTheSunAndShinesAlongItsForward) {
  Engine e;
  SceneObject& o = e.scene().Create("sun");
  o.SetLocalEulerAngles({50, 30, 0});
  Light& sun = o.AddComponent<Light>();
  SceneObject& other = e.scene().Create("lamp");
  other.AddComponent<Light>();
  EXPECT_EQ(e.render().sun.get(), &sun);
  ExpectNear(sun.direction(), o.forward());
  EXPECT_LT(sun.direction().y, 0) << "a positive pitch tilts the sun's rays down";
  e.scene().Destroy(o);
  e.scene().FlushDestroyed();
  // The lamp is still in the scene, so this also fixes that a remaining light is not promoted to
  // sun.
  EXPECT_FALSE(e.render().sun);
}

}  // namespace
}  // namespace engine
