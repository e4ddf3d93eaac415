// Rigid bodies: forces, torques with frozen axes, gravity, drag, resting on the ground, the
// layer matrix, kinematic bodies, teleports and destruction mid-simulation.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_scene.h"

namespace engine::physics_test {
namespace {

using RigidBodyTest = PhysicsScene;

// Angles in [0, 360) near zero read as small or as nearly 360.
float DegreesFromZero(float degrees) { return std::min(degrees, 360 - degrees); }

TEST_F(RigidBodyTest, AForceActsForOneStep) {
  SceneObject& o = Place("crate", {0, 0, 0});
  AddBox(o, {1, 1, 1});
  RigidBody& body = AddBody(o, /*gravity=*/false);
  body.mass = 2;

  body.AddForce({10, 0, 0});
  Step();
  EXPECT_NEAR(body.velocity().x, 10.f / 2 * kStep, 1e-5f);  // 0.1 units per second
  Step(49);
  EXPECT_NEAR(body.velocity().x, 0.1f, 1e-5f) << "the force was used up by one step";
  ExpectNear(o.position(), {0.1f, 0, 0}, 1e-4f);
}

TEST_F(RigidBodyTest, ARelativeForcePushesAlongTheObjectsOwnAxes) {
  SceneObject& o = Place("car", {0, 0, 0});
  o.SetYaw(90);  // forward is +x
  AddBox(o, {1, 1, 2});
  RigidBody& body = AddBody(o, /*gravity=*/false);
  body.AddRelativeForce({0, 0, 50});
  Step();
  ExpectNear(body.velocity(), {1, 0, 0}, 1e-4f);
}

TEST_F(RigidBodyTest, FrozenAxesStayWhileTorqueTurnsTheFreeOnes) {
  struct Case {
    bool x, y, z;
  };
  for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "frozen x " << c.x << " y " << c.y << " z " << c.z);
    SceneObject& o = Place("car", {0, 0, 0});
    AddBox(o, {1, 0.5f, 2});  // unequal inertia about each axis
    RigidBody& body = AddBody(o, /*gravity=*/false);
    body.freezeRotationX = c.x;
    body.freezeRotationY = c.y;
    body.freezeRotationZ = c.z;
    for (int i = 0; i < 50; ++i) {
      body.AddTorque({3, 3, 3});
      Step();
      const Vec3 w = body.angularVelocity();
      ASSERT_TRUE((!c.x || w.x == 0) && (!c.y || w.y == 0) && (!c.z || w.z == 0))
          << "step " << i << ": " << w.x << " " << w.y << " " << w.z;
    }
    const Vec3 w = body.angularVelocity();
    EXPECT_GT(c.x ? w.y : w.x, 0) << "a positive torque turns the free axes positively";
    if (c.x && c.z) {  // turned about y only
      EXPECT_LT(DegreesFromZero(o.eulerAngles().x), 1e-3f);
      EXPECT_LT(DegreesFromZero(o.eulerAngles().z), 1e-3f);
      EXPECT_GT(DegreesFromZero(o.eulerAngles().y), 10);
    }
    engine.scene().Destroy(o);
    Step();
  }
}

TEST_F(RigidBodyTest, GravityOffKeepsABodyWhereItIs) {
  SceneObject& floating = Place("floating", {0, 10, 0});
  AddBox(floating, {1, 1, 1});
  AddBody(floating, /*gravity=*/false);
  SceneObject& falling = Place("falling", {5, 10, 0});
  AddBox(falling, {1, 1, 1});
  AddBody(falling, /*gravity=*/true);

  Step(50);  // one second
  ExpectNear(floating.position(), {0, 10, 0}, 1e-6f);
  EXPECT_NEAR(falling.position().y, 10 - 0.5f * 9.81f, 0.15f);
}

TEST_F(RigidBodyTest, DragSlowsABodyByOnePlusDragTimesTheStep) {
  SceneObject& o = Place("puck", {0, 0, 0});
  AddSphere(o, 0.5f);
  RigidBody& body = AddBody(o, /*gravity=*/false);
  body.drag = 1;
  body.SetVelocity({10, 0, 0});
  EXPECT_EQ(body.velocity(), Vec3(10, 0, 0)) << "reads back before the step";
  Step();
  EXPECT_NEAR(body.velocity().x, 10 / (1 + 1 * kStep), 1e-3f);
}

TEST_F(RigidBodyTest, ABoxComesToRestOnTheGroundAtItsColliderHeight) {
  SceneObject& ground = Place("ground", {0, -0.5f, 0});
  AddBox(ground, {20, 1, 20});  // top face at y = 0
  SceneObject& crate = Place("crate", {0, 3, 0});
  RigidBody& body = AddBody(crate);  // before its collider, as templates may order them
  BoxCollider& box = AddBox(crate, {1, 1, 1});
  box.center = {0, 0.5f, 0};  // pivot at the bottom face

  Step(150);
  EXPECT_NEAR(crate.position().y, 0, 0.05f);
  EXPECT_NEAR(body.velocity().y, 0, 0.05f);
  EXPECT_LT(DegreesFromZero(crate.eulerAngles().x), 0.5f);
}

// A ball rests a radius above a box's top, and one pushed over the seam of two boxes (as a car
// crosses from road piece to road piece) keeps its height and its way.
TEST_F(RigidBodyTest, ASphereRestsOnBoxesAndSlidesOverTheirSeam) {
  for (const float x : {-1.f, 1.f}) AddBox(Place("road", {x, -0.5f, 0}), {2, 1, 2});  // seam at 0
  SceneObject& ball = Place("ball", {-1.5f, 1, 0});
  RigidBody& body = AddBody(ball);
  body.freezeRotationX = body.freezeRotationZ = true;  // as cars are
  AddSphere(ball, 0.25f);

  Step(100);
  EXPECT_NEAR(ball.position().y, 0.25f, 0.02f);
  EXPECT_NEAR(body.velocity().y, 0, 0.05f);

  float lowest = ball.position().y, highest = lowest;
  for (int i = 0; i < 100 && ball.position().x < 1.5f; ++i) {
    body.AddForce({8, 0, 0});  // past the sliding friction: frozen as it is, it cannot roll
    Step();
    lowest = std::min(lowest, ball.position().y);
    highest = std::max(highest, ball.position().y);
  }
  EXPECT_GT(ball.position().x, 1.5f);  // over the seam without catching on it
  EXPECT_NEAR(ball.position().z, 0, 0.01f);
  EXPECT_GT(lowest, 0.23f);
  EXPECT_LT(highest, 0.27f);
}

TEST_F(RigidBodyTest, LayersSwitchedOffFallThroughEachOther) {
  SceneObject& ground = Place("ground", {0, -0.5f, 0}, /*layer=*/1);
  AddBox(ground, {20, 1, 20});
  SceneObject& crate = Place("crate", {0, 1, 0}, /*layer=*/2);
  AddBox(crate, {1, 1, 1});
  AddBody(crate);
  physics().SetLayerCollision(1, 2, false);
  Step(100);
  EXPECT_LT(crate.position().y, -5);
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsTransformAndPushesOthers) {
  SceneObject& pusher = Place("pusher", {-3, 0, 0});
  AddBox(pusher, {1, 1, 1});
  RigidBody& kinematic = AddBody(pusher);
  kinematic.isKinematic = true;
  SceneObject& crate = Place("crate", {0, 0, 0});
  AddBox(crate, {1, 1, 1});
  AddBody(crate, /*gravity=*/false);

  Step();
  for (int i = 0; i < 60; ++i) {
    pusher.Translate({0.05f, 0, 0});
    Step();
  }
  EXPECT_NEAR(pusher.position().x, 0, 1e-4f) << "neither gravity nor the crate moved it";
  EXPECT_NEAR(pusher.position().y, 0, 1e-6f);
  EXPECT_NEAR(kinematic.velocity().x, 0.05f / kStep, 1e-2f);
  EXPECT_GT(crate.position().x, 0.9f) << "pushed ahead of the pusher";
}

TEST_F(RigidBodyTest, ABodyIsNotPushedByCollidersOnItsOwnChildren) {
  SceneObject& car = Place("car", {0, 0, 0});
  AddBox(car, {1, 1, 2});
  AddBody(car, /*gravity=*/false);
  SceneObject& roofRack = engine.scene().Create("roof rack", &car);
  roofRack.SetLocalPosition({0, 0.4f, 0});  // overlaps the body's own box
  AddBox(roofRack, {1, 0.5f, 2});
  Step(20);
  ExpectNear(car.position(), {0, 0, 0}, 1e-5f);
}

TEST_F(RigidBodyTest, ATeleportedBodyGoesOnFromItsNewPlace) {
  SceneObject& o = Place("ball", {0, 0, 0});
  AddSphere(o, 0.5f);
  RigidBody& body = AddBody(o, /*gravity=*/false);
  body.SetVelocity({1, 0, 0});
  Step(10);
  o.SetPosition({0, 50, 0});
  Step();
  ExpectNear(o.position(), {0.02f, 50, 0}, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1, 1e-5f);
}

TEST_F(RigidBodyTest, BodiesUnderAParentMoveInWorldSpaceWhereverTheParentGoes) {
  SceneObject& parent = Place("cars", {10, 0, 0});
  parent.SetYaw(90);
  std::vector<SceneObject*> cars;
  for (int i = 0; i < 2; ++i) {
    SceneObject& car = engine.scene().Create("car", &parent);
    car.SetPosition({10, 0, i * 3.f});
    AddSphere(car, 0.5f);
    AddBody(car, /*gravity=*/false).SetVelocity({1, 0, 0});  // world +x
    cars.push_back(&car);
  }
  Step(10);
  for (int i = 0; i < 2; ++i) ExpectNear(cars[i]->position(), {10.2f, 0, i * 3.f}, 1e-4f);

  // The parent moves and turns between steps: the cars go with it, then on along world +x.
  parent.SetPosition({0, 5, 0});
  parent.SetYaw(180);
  const Vec3 carried[] = {cars[0]->position(), cars[1]->position()};
  Step(10);
  for (int i = 0; i < 2; ++i) ExpectNear(cars[i]->position(), carried[i] + Vec3(0.2f, 0, 0), 1e-4f);
}

TEST_F(RigidBodyTest, DestroyedBodiesLeaveTheWorldAtTheEndOfTheFrame) {
  SceneObject& ground = Place("ground", {0, -0.5f, 0});
  AddBox(ground, {20, 1, 20});
  std::vector<SceneObject*> crates;
  for (int i = 0; i < 4; ++i) {
    SceneObject& c = Place("crate", {i * 2.f, 0.5f, 0});
    AddBox(c, {1, 1, 1});
    AddSphere(c, 0.3f).center = {0, 1, 0};
    AddBody(c);
    crates.push_back(&c);
  }
  Step(10);
  engine.scene().Destroy(*crates[1]);
  engine.scene().Destroy(*crates[2]);
  Step(10);

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({{2, 5, 0}, {0, -1, 0}}, 10, kAllLayers, &hit));
  EXPECT_EQ(hit.object, &ground);
  ASSERT_TRUE(physics().Raycast({{6, 5, 0}, {0, -1, 0}}, 10, kAllLayers, &hit));
  EXPECT_EQ(hit.object, crates[3]);
  EXPECT_NEAR(crates[3]->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine::physics_test
