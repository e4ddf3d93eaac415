// Physics queries: rays against layers, nearest hits, disabled and moved colliders, rays from
// the screen, and box overlaps that test real shapes rather than bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/render_state.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine::physics_test {
namespace {

const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

using RaycastTest = PhysicsScene;

TEST_F(RaycastTest, HitsABoxOnItsLayerOnly) {
  SceneObject& wall = Place("wall", {0, 0, 10}, /*layer=*/3);
  BoxCollider& box = AddBox(wall, {2, 2, 2});

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, LayerBit(3), &hit));
  EXPECT_EQ(hit.object, &wall);
  EXPECT_EQ(hit.collider, &box);
  ExpectNear(hit.point, {0, 0, 9});
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_NEAR(hit.distance, 9, 1e-3f);

  EXPECT_FALSE(physics().Raycast(kAlongZ, 100, LayerBit(4), &hit));
  EXPECT_FALSE(physics().Raycast(kAlongZ, 8.5f, kAllLayers, &hit)) << "beyond maxDistance";
}

TEST_F(RaycastTest, NearestOfTwoWins) {
  SceneObject& far = Place("far", {0, 0, 20});
  AddBox(far, {2, 2, 2});
  SceneObject& near = Place("near", {0, 0, 6});  // made second, so creation order cannot win
  AddBox(near, {2, 2, 2});

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.object, &near);
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  SceneObject& wall = Place("wall", {0, 0, 10});
  BoxCollider& box = AddBox(wall, {2, 2, 2});
  RaycastHit hit;

  // Collider fields reach queries from the next frame on (moves and activation at once).
  box.enabled = false;
  Step();
  EXPECT_FALSE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  box.enabled = true;
  Step();
  EXPECT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));

  wall.SetActive(false);
  Step();
  EXPECT_FALSE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  wall.SetActive(true);
  EXPECT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenAsked) {
  SceneObject& volume = Place("volume", {0, 0, 5});
  AddBox(volume, {2, 2, 2}, /*trigger=*/true);
  SceneObject& wall = Place("wall", {0, 0, 10});
  AddBox(wall, {2, 2, 2});

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit, /*hitTriggers=*/true));
  EXPECT_EQ(hit.object, &volume);
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit, /*hitTriggers=*/false));
  EXPECT_EQ(hit.object, &wall);
}

TEST_F(RaycastTest, MovedResizedAndScaledStaticCollidersAreHitWhereTheyAreNow) {
  SceneObject& wall = Place("wall", {0, 0, 10});
  BoxCollider& box = AddBox(wall, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  Step();

  wall.SetPosition({0, 0, 30});  // no step in between: the query itself notices
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 29, 1e-3f);

  box.size = {2, 2, 6};
  Step();  // collider fields reach queries from the next frame on
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 27, 1e-3f);

  box.center = {0, 0, 1};
  Step();
  wall.SetLocalScale({1, 1, 2});  // the centre offset scales with the object
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 30 + 2 - 6, 1e-3f);

  // A parent's move carries its child's collider along.
  SceneObject& parent = Place("parent", {0, 0, 0});
  wall.SetParent(&parent);
  parent.SetPosition({5, 0, 0});
  EXPECT_FALSE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  ASSERT_TRUE(physics().Raycast({{5, 0, 0}, {0, 0, 1}}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.object, &wall);
}

TEST_F(RaycastTest, FieldChangesOfAnUnmovedColliderAreSeenAtTheNextStep) {
  // The object stays put for many steps, so only the collider's own fields tell the change.
  // The wall is a box of size 2, or a ball of radius 1: either is first hit at 9.
  struct Case {
    const char* name;
    void (*change)(Collider&);
    bool hit;
    float distance;
    bool ball = false;
  };
  const Case cases[] = {
      {"size", [](Collider& c) { static_cast<BoxCollider&>(c).size = Vec3(2, 2, 6); }, true, 7},
      {"center", [](Collider& c) { c.center = Vec3(0, 0, 1); }, true, 10},
      {"enabled", [](Collider& c) { c.enabled = false; }, false, 0},
      {"object inactive", [](Collider& c) { c.object().SetActive(false); }, false, 0},
      {"layer", [](Collider& c) { c.object().layer = 4; }, false, 0},
      {"trigger", [](Collider& c) { c.isTrigger = true; }, false, 0},
      {"radius", [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }, true, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& wall = Place("wall", {0, 0, 10});
    Collider& collider =
        c.ball ? static_cast<Collider&>(AddSphere(wall, 1)) : AddBox(wall, {2, 2, 2});
    Step(5);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(kAlongZ, 100, LayerBit(0), &hit, /*hitTriggers=*/false));
    EXPECT_NEAR(hit.distance, 9, 1e-3f);
    c.change(collider);
    Step();
    ASSERT_EQ(physics().Raycast(kAlongZ, 100, LayerBit(0), &hit, /*hitTriggers=*/false), c.hit);
    if (c.hit) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
    engine.scene().Destroy(wall);
    Step();
  }
}

TEST_F(RaycastTest, MovesAfterAnotherReaderOrUnderAMovedParentAreSeenAtOnce) {
  // Queries re-sync only when a watched object moved; a move must count even when someone
  // else has read the object since, or when a parent's earlier move left it dirty.
  SceneObject& parent = Place("parent", {0, 0, 0});
  SceneObject& wall = Place("wall", {0, 0, 10});
  wall.SetParent(&parent);
  AddBox(wall, {2, 2, 2});
  Step();
  RaycastHit hit;
  wall.SetPosition({0, 0, 30});
  EXPECT_NEAR(wall.position().z, 30, 1e-4f);  // another reader cleans the transform
  wall.SetPosition({0, 0, 50});
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 49, 1e-3f);

  parent.SetPosition({0, 0, 10});  // wall to 60
  parent.SetPosition({0, 0, 20});  // wall still dirty from the first move: to 70
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 69, 1e-3f);
  parent.SetPosition({0, 0, -5});  // after that query's sync: to 45
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 44, 1e-3f);

  // An object moved with no collider on it changes nothing the query sees.
  Place("walker", {0, 0, 1}).SetPosition({0, 0, 2});
  ASSERT_TRUE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 44, 1e-3f);
  parent.SetActive(false);  // activation counts too
  EXPECT_FALSE(physics().Raycast(kAlongZ, 100, kAllLayers, &hit));
}

TEST_F(RaycastTest, ReportsWhichColliderOfARigidBodyWasHit) {
  SceneObject& car = Place("car", {0, 0, 10});
  AddBody(car, /*gravity=*/false);
  BoxCollider& body = AddBox(car, {2, 2, 2});
  BoxCollider& nose = AddBox(car, {1, 1, 1});
  nose.center = {0, 3, 0};

  const Ray atNose{{0, 3, 0}, {0, 0, 1}};
  const Ray atBody{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(atNose, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, &nose);
  EXPECT_EQ(hit.object, &car);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

  // Down to one collider, off the object's origin, and back to two.
  body.enabled = false;
  Step();
  ASSERT_TRUE(physics().Raycast(atNose, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, &nose);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_FALSE(physics().Raycast(atBody, 100, kAllLayers, &hit));
  body.enabled = true;
  Step();
  ASSERT_TRUE(physics().Raycast(atBody, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, &body);
  EXPECT_NEAR(hit.distance, 9, 1e-3f);
}

TEST_F(RaycastTest, RaysOnLayersOfBodiesAloneSeeTheSameHits) {
  // Layers 5 and 6 hold only rigid bodies, until a wall joins layer 5.
  SceneObject& sensor = Place("sensor", {0, 0, 3}, /*layer=*/5);
  AddBody(sensor, /*gravity=*/false);
  AddBox(sensor, {1, 1, 1}, /*trigger=*/true);
  SceneObject& car = Place("car", {0, 0, 6}, /*layer=*/5);
  RigidBody& carBody = AddBody(car, /*gravity=*/false);
  SphereCollider& carShape = AddSphere(car, 0.5f);
  SceneObject& bus = Place("bus", {0, 0, 9}, /*layer=*/6);
  AddBody(bus, /*gravity=*/false);
  AddBox(bus, {2, 2, 2});
  SceneObject& tram = Place("tram", {4, 0, 12}, /*layer=*/6);  // reaches from x = -1 to 9
  AddBody(tram, /*gravity=*/false);
  AddBox(tram, {10, 1, 1});
  Step();

  struct Case {
    std::uint32_t mask;
    bool triggers;
    const SceneObject* expected;  // null: no hit
    float distance;
  };
  const auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mask " << c.mask << " triggers " << c.triggers);
      RaycastHit hit;
      const bool found = physics().Raycast(kAlongZ, 20, c.mask, &hit, c.triggers);
      ASSERT_EQ(found, c.expected != nullptr);
      if (!found) continue;
      EXPECT_EQ(hit.object, c.expected);
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
  };
  check({{LayerBit(5), true, &sensor, 2.5f},
         {LayerBit(5), false, &car, 5.5f},
         {LayerBit(6), true, &bus, 8},
         {LayerBit(5) | LayerBit(6), false, &car, 5.5f},
         {LayerBit(7), true, nullptr, 0}});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({{8, 0, 0}, {0, 0, 1}}, 20, LayerBit(6), &hit));
  EXPECT_EQ(hit.object, &tram) << "found though its bounds begin far to the side of the ray";
  EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);

  // A short ray stops short of the car, and one from inside the trigger's box still sees it.
  EXPECT_FALSE(physics().Raycast(kAlongZ, 5.4f, LayerBit(5), nullptr, false));
  EXPECT_TRUE(physics().Raycast({{0, 0, 5.3f}, {0, 0, 1}}, 0.3f, LayerBit(5), nullptr, false));

  SceneObject& wall = Place("wall", {0, 0, 4.5f}, /*layer=*/5);
  BoxCollider& wallBox = AddBox(wall, {1, 1, 1});
  check({{LayerBit(5), false, &wall, 4}});
  wallBox.enabled = false;
  carBody.SetVelocity({0, 0, -50});  // one step brings the car to z = 5
  Step();
  check({{LayerBit(5), false, &car, 4.5f}});
  carShape.enabled = false;
  Step();
  check({{LayerBit(5), false, nullptr, 0}, {LayerBit(5), true, &sensor, 2.5f}});
  sensor.SetActive(false);
  check({{LayerBit(5), true, nullptr, 0}});
}

TEST_F(RaycastTest, RaysNearABodysBallHitItOnlyWhenTheyPassInside) {
  // Rays pass just inside its rim or wide of it, leave it from just in front (as a car looks
  // ahead), or start inside it (Bullet sees no hit then); asked for the nearest hit or for any.
  constexpr float kRadius = 0.26f;
  SceneObject& car = Place("car", {0, 0, 0}, /*layer=*/5);
  AddBody(car, /*gravity=*/false);
  AddSphere(car, kRadius);
  Step();
  struct Case {
    const char* name;
    Ray ray;
    float length;
    bool hit;
    float distance;  // checked when not 0, roughly: Bullet's cast against a ball is iterative
  };
  const auto past = [](float gap) { return Ray{{kRadius + gap, 0, -1}, {0, 0, 1}}; };
  const Case cases[] = {
      {"through the middle", {{0, 0, -1}, {0, 0, 1}}, 2, true, 1 - kRadius},
      {"just inside the rim", past(-0.0005f), 2, true, 0},
      {"passing wide", past(0.03f), 2, false, 0},
      {"stopping short", {{0, 0, -1}, {0, 0, 1}}, 0.7f, false, 0},
      {"leaving from just in front", {{0, 0, kRadius + 0.02f}, {0, 0, 1}}, 0.1f, false, 0},
      {"from inside", {{0, 0, 0.1f}, {0, 0, 1}}, 0.5f, false, 0},
      {"slanting through", {{-1, 0.2f, -1}, {1, -0.15f, 1.05f}}, 3, true, 1.1748f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    ASSERT_EQ(physics().Raycast(c.ray, c.length, LayerBit(5), &hit), c.hit);
    EXPECT_EQ(physics().Raycast(c.ray, c.length, LayerBit(5), nullptr), c.hit);
    if (c.hit && c.distance != 0) {
      EXPECT_NEAR(hit.distance, c.distance, 0.01f);
    }
  }
}

TEST_F(RaycastTest, FromTheScreenCentreThroughTheMainCamera) {
  RaycastHit hit;
  EXPECT_FALSE(physics().RaycastFromScreen({640, 360}, 100, kAllLayers, &hit)) << "no camera";

  SceneObject& eye = Place("camera", {0, 0, 0});
  eye.AddComponent<Camera>();
  ASSERT_EQ(engine.render().camera.get(), eye.GetComponent<Camera>());
  SceneObject& wall = Place("wall", {0, 0, 10});
  AddBox(wall, {2, 2, 2});

  const Vec2 centre(engine.display().width / 2.f, engine.display().height / 2.f);
  ASSERT_TRUE(physics().RaycastFromScreen(centre, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.object, &wall);
  ExpectNear(hit.point, {0, 0, 9});
  EXPECT_FALSE(physics().RaycastFromScreen({0, centre.y}, 100, kAllLayers, &hit))
      << "the left edge of the picture looks past the box";

  eye.SetYaw(90);  // now looking along +x
  EXPECT_FALSE(physics().RaycastFromScreen(centre, 100, kAllLayers, &hit));
}

// One collider near a query box with half extents 1 at the origin.
struct OverlapCase {
  const char* name;
  bool sphere;
  Vec3 position;
  float yaw;
  float size;  // box edge or sphere radius
  Vec3 scale;
  bool overlaps;
};

class OverlapBoxTest : public PhysicsScene, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapBoxTest, FindsTheColliderExactlyWhenItsShapeOverlaps) {
  const OverlapCase& c = GetParam();
  SceneObject& o = Place(c.name, c.position);
  o.SetYaw(c.yaw);
  o.SetLocalScale(c.scale);
  Collider& collider =
      c.sphere ? static_cast<Collider&>(AddSphere(o, c.size)) : AddBox(o, Vec3(c.size));
  const std::vector<Collider*> found = physics().OverlapBox({0, 0, 0}, {1, 1, 1});
  if (c.overlaps)
    EXPECT_EQ(found, std::vector<Collider*>{&collider});
  else
    EXPECT_TRUE(found.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapBoxTest,
    ::testing::Values(
        OverlapCase{"box_overlapping", false, {1.5f, 0, 0}, 0, 2, Vec3(1), true},
        OverlapCase{"box_touching_a_face", false, {2, 0, 0}, 0, 2, Vec3(1), true},
        OverlapCase{"box_just_apart", false, {2.01f, 0, 0}, 0, 2, Vec3(1), false},
        OverlapCase{"box_scaled_into_reach", false, {1.9f, 0, 0}, 0, 1, Vec3(2), true},
        OverlapCase{"box_scaled_short_of_reach", false, {2.1f, 0, 0}, 0, 1, Vec3(2), false},
        OverlapCase{"yawed_box_corner_reaches_in", false, {2.3f, 0, 0}, 45, 2, Vec3(1), true},
        // Its bounds overlap the query box in x and z, its diagonal face stays clear.
        OverlapCase{"yawed_box_bounds_only", false, {2.3f, 0, 2.3f}, 45, 2, Vec3(1), false},
        OverlapCase{"sphere_touching_a_face", true, {1.5f, 0, 0}, 0, 0.5f, Vec3(1), true},
        OverlapCase{"sphere_by_a_corner", true, {1.3f, 1.3f, 0}, 0, 0.5f, Vec3(1), true},
        // Bounds overlap, but the corner (1, 1, 0) is 0.57 from the centre.
        OverlapCase{"sphere_bounds_only", true, {1.4f, 1.4f, 0}, 0, 0.5f, Vec3(1), false},
        OverlapCase{"sphere_inside", true, {0, 0, 0}, 0, 0.2f, Vec3(1), true},
        OverlapCase{"sphere_scaled_by_largest_axis", true, {2.4f, 0, 0}, 0, 0.5f, {1, 3, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

using OverlapBoxScene = PhysicsScene;

TEST_F(OverlapBoxScene, ReturnsEveryOverlappingColliderOnTheMaskAndNothingElse) {
  SceneObject& ground = Place("ground", {0, -0.5f, 0});
  BoxCollider& groundBox = AddBox(ground, {20, 1, 20});
  SceneObject& volume = Place("volume", {1, 0.5f, 0}, /*layer=*/2);
  BoxCollider& volumeBox = AddBox(volume, {1, 1, 1}, /*trigger=*/true);
  SceneObject& car = Place("car", {-1, 0.5f, 0}, /*layer=*/2);
  AddBody(car, /*gravity=*/false);
  SphereCollider& carBody = AddSphere(car, 0.4f);
  BoxCollider& roof = AddBox(car, {0.5f, 0.5f, 0.5f});
  roof.center = {0, 5, 0};  // out of the query box
  SceneObject& away = Place("away", {8, 0.5f, 0}, /*layer=*/2);
  AddBox(away, {1, 1, 1});
  SceneObject& off = Place("off", {0, 0.5f, 0}, /*layer=*/2);
  AddBox(off, {1, 1, 1}).enabled = false;

  auto sorted = [](std::vector<Collider*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(physics().OverlapBox({0, 0.4f, 0}, {2, 0.6f, 2})),
            sorted({&groundBox, &volumeBox, &carBody}));
  EXPECT_EQ(sorted(physics().OverlapBox({0, 0.4f, 0}, {2, 0.6f, 2}, LayerBit(2))),
            sorted({&volumeBox, &carBody}));
  EXPECT_TRUE(physics().OverlapBox({0, 0.4f, 0}, {2, 0.6f, 2}, LayerBit(7)).empty());
}

}  // namespace
}  // namespace engine::physics_test
