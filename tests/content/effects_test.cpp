// Per-instance marker colours and the fire effect's animation.
#include <gtest/gtest.h>

#include <cmath>

#include "content/fire_effect.h"
#include "content/tint.h"
#include "tests/content/content_fixture.h"

namespace content {
namespace {

using engine::SceneObject;

class EffectsTest : public ContentTest {};

TEST_F(EffectsTest, EachMarkerInstanceKeepsItsOwnColour) {
  for (const char* name : {"placement.cell", "placement.arrow"}) {
    SCOPED_TRACE(name);
    SceneObject& a = Make(name);
    SceneObject& b = Make(name);
    a.GetComponent<Tint>()->SetColor(kPlaceOk);
    b.GetComponent<Tint>()->SetColor(kPlaceBlocked);
    auto* ra = a.GetComponent<engine::MeshRenderer>();
    auto* rb = b.GetComponent<engine::MeshRenderer>();
    EXPECT_NE(ra->material, rb->material);
    EXPECT_EQ(ra->material->color, kPlaceOk);
    EXPECT_EQ(rb->material->color, kPlaceBlocked);
    EXPECT_TRUE(ra->material->transparent);
    // A third instance starts from the template's colour, untouched by the others.
    EXPECT_EQ(Make(name).GetComponent<engine::MeshRenderer>()->material->color, kPlaceOk);
    const Bounds m = VertexBounds(a);
    EXPECT_GT(m.min.y, 0.0f);  // above the ground and the roads
    EXPECT_LE(std::max(m.max.x - m.min.x, m.max.z - m.min.z), 1.9f + 1e-4f);
  }
}

TEST_F(EffectsTest, ArrowPointsForward) {
  const Bounds m = VertexBounds(Make("placement.arrow"));
  EXPECT_GT(m.max.z, -m.min.z * 0.9f);
  EXPECT_GT(m.max.z - m.min.z, m.max.x - m.min.x);
}

// The fire's look depends on the game time alone: two fires at one time match, and it moves.
TEST_F(EffectsTest, FireFlickersAsAFunctionOfTime) {
  SceneObject& a = Make("needs.fire_effect");
  SceneObject& b = Make("needs.fire_effect", {5, 0, 0});
  engine_.Step(1.f / 60);
  auto* fa = a.GetComponent<FireFlicker>();
  auto* fb = b.GetComponent<FireFlicker>();
  ASSERT_TRUE(fa && fb);
  auto pose = [](const SceneObject& o) {
    std::vector<engine::Vec3> p;
    for (auto* c : o.children()) {
      p.push_back(c->localPosition());
      p.push_back(c->localScale());
    }
    return p;
  };
  fa->Pose(12.5);
  fb->Pose(12.5);
  EXPECT_EQ(pose(a), pose(b));
  const auto before = pose(a);
  fa->Pose(12.8);
  EXPECT_NE(pose(a), before);
  // Smoke and sparks rise above the flames in a column over the building; parts that fade
  // out shrink rather than pop.
  for (double t : {0.0, 1.3, 2.6, 999.9}) {
    fa->Pose(t);
    for (auto* c : a.children()) {
      EXPECT_GE(c->localPosition().y, -1e-4f);
      EXPECT_LE(c->localPosition().y, 7.f);
      EXPECT_LE(std::abs(c->localPosition().x), 3.f);
      EXPECT_GE(c->localScale().y, 0.f);
    }
  }
}

// However high the roof, the glow lies on the ground, faint by day and full at night.
TEST_F(EffectsTest, FireGlowsOnTheGroundMostAtNight) {
  SceneObject& fire = Make("needs.fire_effect", {0, 6, 0});
  engine_.Step(1.f / 60);
  SceneObject* glow = nullptr;
  for (auto* c : fire.children())
    if (c->name == "Glow") glow = c;
  ASSERT_TRUE(glow);
  EXPECT_NEAR(glow->position().y, 0.04f, 1e-4f);
  EXPECT_LT(FireFlicker::GlowFor(1.1f), 0.5f);
  EXPECT_EQ(FireFlicker::GlowFor(0.2f), 1.f);
  EXPECT_EQ(FireFlicker::GlowFor(0.f), 1.f);
}

}  // namespace
}  // namespace content
