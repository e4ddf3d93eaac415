// Trigger events: enter and exit once each, on both objects, for bodies, kinematic triggers
// and moved static colliders; disabling ends a pair with an exit, destroying ends it silently.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace engine::physics_test {
namespace {

class TriggerTest : public PhysicsScene {
 protected:
  // A road piece's volume at the origin, 2 units on a side.
  TriggerTest() : volume(Place("volume", {0, 0, 0})) {
    volumeBox = &AddBox(volume, {2, 2, 2}, /*trigger=*/true);
    volumeLog = &volume.AddComponent<TriggerLog>();
  }

  SceneObject& volume;
  BoxCollider* volumeBox;
  TriggerLog* volumeLog;
};

TEST_F(TriggerTest, ABodyPassingThroughEntersAndLeavesOnce) {
  SceneObject& ball = Place("ball", {-5, 0, 0});
  SphereCollider& sphere = AddSphere(ball, 0.5f);
  AddBody(ball, /*gravity=*/false).SetVelocity({5, 0, 0});  // 0.1 units a step
  auto& ballLog = ball.AddComponent<TriggerLog>();

  Step(50);  // at x = 0: inside
  EXPECT_NEAR(ball.position().x, 0, 0.01f);
  EXPECT_EQ(volumeLog->enters, 1);
  EXPECT_EQ(volumeLog->exits, 0);
  EXPECT_EQ(volumeLog->inside, std::vector<Collider*>{&sphere});
  EXPECT_EQ(ballLog.inside, std::vector<Collider*>{volumeBox});

  Step(100);  // at x = 10: out again
  EXPECT_EQ(volumeLog->enters, 1);
  EXPECT_EQ(volumeLog->exits, 1);
  EXPECT_EQ(ballLog.enters, 1);
  EXPECT_EQ(ballLog.exits, 1);
  EXPECT_TRUE(volumeLog->inside.empty());
}

TEST_F(TriggerTest, AKinematicCarsTriggerMeetsTheVolume) {
  SceneObject& car = Place("car", {0, 0, -4});
  BoxCollider& carBox = AddBox(car, {1, 1, 2}, /*trigger=*/true);
  AddBody(car).isKinematic = true;
  auto& carLog = car.AddComponent<TriggerLog>();

  for (int i = 0; i < 80; ++i) {  // driven by its transform, 0.1 units a frame
    car.Translate({0, 0, 0.1f});
    Step();
    if (i == 40) {
      EXPECT_EQ(volumeLog->inside, std::vector<Collider*>{&carBox});
      EXPECT_EQ(carLog.inside, std::vector<Collider*>{volumeBox});
    }
  }
  EXPECT_EQ(volumeLog->enters, 1);
  EXPECT_EQ(volumeLog->exits, 1);
  EXPECT_EQ(carLog.enters, 1);
  EXPECT_EQ(carLog.exits, 1);
}

TEST_F(TriggerTest, AStaticColliderMovedIntoTheVolumeCounts) {
  SceneObject& crate = Place("crate", {5, 0, 0});
  AddBox(crate, {1, 1, 1});
  Step();
  EXPECT_EQ(volumeLog->enters, 0);

  crate.SetPosition({1.2f, 0, 0});
  Step();
  EXPECT_EQ(volumeLog->enters, 1);
  Step(5);
  EXPECT_EQ(volumeLog->enters, 1) << "an overlap that lasts enters once";

  crate.SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(volumeLog->exits, 1);
}

TEST_F(TriggerTest, AnOverlapThatOnlyChangesKindOrUndoesItselfIsNoEvent) {
  SceneObject& crate = Place("crate", {0.5f, 0, 0});
  AddBox(crate, {1, 1, 1});
  Step();
  ASSERT_EQ(volumeLog->enters, 1);
  AddBody(crate, /*gravity=*/false);  // from a static pair to one with a body
  Step();
  EXPECT_EQ(volumeLog->enters, 1);
  EXPECT_EQ(volumeLog->exits, 0);

  SceneObject& post = Place("post", {5, 0, 0});
  AddBox(post, {1, 1, 1});
  Step();
  post.SetPosition({0, 0, 0});
  RaycastHit hit;
  physics().Raycast({{0, 5, 0}, {0, -1, 0}}, 10, kAllLayers, &hit);  // sees the post inside
  post.SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(volumeLog->enters, 1) << "in and out again between two steps";
  EXPECT_EQ(volumeLog->exits, 0);
}

TEST_F(TriggerTest, DisablingEndsThePairWithAnExitAndEnablingEntersAgain) {
  SceneObject& crate = Place("crate", {0.5f, 0, 0});
  BoxCollider& box = AddBox(crate, {1, 1, 1});
  Step();
  ASSERT_EQ(volumeLog->enters, 1);

  box.enabled = false;
  Step();
  EXPECT_EQ(volumeLog->exits, 1);
  box.enabled = true;
  Step();
  EXPECT_EQ(volumeLog->enters, 2);

  crate.SetActive(false);
  Step();
  EXPECT_EQ(volumeLog->exits, 2);
  volumeBox->enabled = false;  // the trigger side going away works the same
  crate.SetActive(true);
  Step();
  EXPECT_EQ(volumeLog->enters, 2);
  volumeBox->enabled = true;
  Step();
  EXPECT_EQ(volumeLog->enters, 3);
}

TEST_F(TriggerTest, DestroyingAnObjectInsideDropsItsPairsSilently) {
  SceneObject& crate = Place("crate", {0.5f, 0, 0});
  AddBox(crate, {1, 1, 1});
  AddBody(crate, /*gravity=*/false);
  Step();
  ASSERT_EQ(volumeLog->enters, 1);

  engine.scene().Destroy(crate);
  Step(3);
  EXPECT_EQ(volumeLog->exits, 0);
  EXPECT_TRUE(physics().OverlapBox({0, 0, 0}, {1, 1, 1}) == std::vector<Collider*>{volumeBox});

  engine.scene().Destroy(volume);  // a trigger going while nothing is inside
  Step();
}

TEST_F(TriggerTest, PartsOfOnePieceOrOneBodyDoNotTriggerEachOther) {
  SceneObject& curb = engine.scene().Create("curb", &volume);  // a part of the road piece
  AddBox(curb, {1, 1, 1});
  SceneObject& car = Place("car", {10, 0, 0});
  AddBody(car, /*gravity=*/false);
  AddBox(car, {1, 1, 2});
  AddBox(car, {2, 2, 3}, /*trigger=*/true);
  auto& carLog = car.AddComponent<TriggerLog>();
  SceneObject& bumper = engine.scene().Create("bumper", &car);
  AddBox(bumper, {1, 1, 1});
  Step(3);
  EXPECT_EQ(volumeLog->enters, 0);
  EXPECT_EQ(carLog.enters, 0);

  car.SetPosition({0, 0, 0});  // but they still meet the others
  Step();
  EXPECT_EQ(volumeLog->enters, 3) << "the car's body, its trigger and its bumper";
  EXPECT_EQ(carLog.enters, 3) << "the volume by its body and its trigger, the curb by its trigger";
}

TEST_F(TriggerTest, LayersThatDoNotCollideDoNotTrigger) {
  volume.layer = 9;
  SceneObject& crate = Place("crate", {0.5f, 0, 0}, /*layer=*/8);
  AddBox(crate, {1, 1, 1});
  physics().SetLayerCollision(8, 9, false);
  Step();
  EXPECT_EQ(volumeLog->enters, 0);

  physics().SetLayerCollision(9, 8, true);
  Step();
  EXPECT_EQ(volumeLog->enters, 1);
}

}  // namespace
}  // namespace engine::physics_test
