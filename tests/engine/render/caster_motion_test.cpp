// Which shadow casters count as settled: still ones after a while, moving and new ones not.
#include "engine/render/caster_motion.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/render_state.h"

namespace engine {
namespace {

// Runs a DrawListCollector over a real engine's renderers frame by frame and asks the CasterMotion
// it feeds which casters have settled. Those present in the first frame are settled at once. One
// that appears later or changes has its count restarted by the next frame and then needs kSettle
// unchanged frames, so four in all with the 3 used here.
constexpr int kSettle = 3;

class CasterMotionTest : public ::testing::Test {
 protected:
  MeshRenderer& Add(const Vec3& position) {
    SceneObject& o = engine_.scene().Create("thing");
    o.SetPosition(position);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = box_;
    r.material = stone_;
    return r;
  }
  // Frames as the renderer collects them: the motion is noted in the walk over the renderers,
  // whether the casters are in view or not.
  void Frames(int n) {
    // The identity serves as both the camera's and the light's matrix; the lists it yields are not
    // looked at.
    const Mat4 view(1);
    DrawList settled, moving, opaque, transparent;
    for (int i = 0; i < n; ++i)
      collector_.Collect(engine_.render(), view, Vec3(0), &view, motion_,
                         {settled, moving, opaque, transparent});
  }

  Engine engine_;
  CasterMotion motion_{kSettle};
  DrawListCollector collector_;
  MeshPtr box_ = meshes::Box({1, 1, 1});
  MaterialPtr stone_ = MakeMaterial({0.5f, 0.5f, 0.5f});
};

TEST_F(CasterMotionTest, WhatIsThereAtTheStartIsSettledAndWhatComesLaterSettlesAfterAWhile) {
  MeshRenderer& town = Add({0, 0, 0});
  Frames(1);
  EXPECT_TRUE(motion_.Settled(town));
  MeshRenderer& newcomer = Add({3, 0, 0});
  // The first of these frames only notes the newcomer and the other two count 1 and 2, so it is
  // one short of 3.
  Frames(kSettle);
  EXPECT_FALSE(motion_.Settled(newcomer));
  Frames(1);
  EXPECT_TRUE(motion_.Settled(newcomer));
  EXPECT_TRUE(motion_.Settled(town));
}

TEST_F(CasterMotionTest, AnyChangeOfTransformMeshOrMaterialUnsettles) {
  struct Case {
    const char* what;
    std::function<void(MeshRenderer&)> change;
  };
  const std::vector<Case> cases = {
      {"moved",
       [](MeshRenderer& r) {
         // There is no tolerance: even a hundredth of a unit counts as movement.
         r.object().SetPosition({0, 0, 0.01f});
       }},
      {"scaled",
       [](MeshRenderer& r) {
         r.object().SetLocalScale({1, 1.5f, 1});
       }},
      {"new mesh", [](MeshRenderer& r) { r.mesh = meshes::Sphere(1); }},
      {"new material",
       [](MeshRenderer& r) {
         r.material = MakeMaterial({1, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshRenderer& r = Add({0, 0, 0});
    // Enough frames to settle the renderer whether it is taken as present from the start or as a
    // newcomer.
    Frames(kSettle + 1);
    ASSERT_TRUE(motion_.Settled(r));
    c.change(r);
    Frames(1);
    EXPECT_FALSE(motion_.Settled(r));
    Frames(kSettle);
    EXPECT_TRUE(motion_.Settled(r));
    engine_.scene().Destroy(r.object());
    engine_.scene().FlushDestroyed();
  }
}

TEST_F(CasterMotionTest, ACarThatKeepsMovingNeverSettlesAndNonCastersAreNotTracked) {
  // This caster takes up the starting frame, so the car added after it is a newcomer and not
  // settled at once.
  Add({0, 0, 0});
  Frames(1);
  MeshRenderer& car = Add({5, 0, 0});
  MeshRenderer& glass = Add({0, 2, 0});
  glass.castShadows = false;
  // Nine frames, more than twice the four that a caster standing still would need.
  for (int i = 0; i < 3 * kSettle; ++i) {
    car.object().SetPosition({5, 0, 0.1f * float(i)});
    Frames(1);
    EXPECT_FALSE(motion_.Settled(car));
  }
  // It stood still all along, so only castShadows keeps it from counting as settled.
  EXPECT_FALSE(motion_.Settled(glass));
}

TEST_F(CasterMotionTest, AHiddenCasterIsForgottenAndSettlesAnewWhenShown) {
  // Stays visible throughout, so the return of the other caster cannot pass for the start of a
  // scene.
  Add({5, 0, 0});
  MeshRenderer& r = Add({0, 0, 0});
  Frames(1);
  ASSERT_TRUE(motion_.Settled(r));
  r.object().SetActive(false);
  Frames(1);
  EXPECT_FALSE(motion_.Settled(r));
  r.object().SetActive(true);
  Frames(1);
  EXPECT_FALSE(motion_.Settled(r));
  Frames(kSettle);
  EXPECT_TRUE(motion_.Settled(r));
}

}  // namespace
}  // namespace engine
