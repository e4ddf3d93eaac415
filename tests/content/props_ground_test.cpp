// Props within their cell, decorations without colliders, and the ground the game picks on.
#include <gtest/gtest.h>

#include "content/layers.h"
#include "content/mesh_kit.h"
#include "engine/physics/collider.h"
#include "tests/content/content_fixture.h"

namespace content {
namespace {

class PropsGroundTest : public ContentTest {};

TEST_F(PropsGroundTest, PropsFitTheirCellWithASolidCollider) {
  for (const char* name :
       {"prop.tree", "prop.pine", "prop.rock", "prop.bush", "prop.debris", "prop.flowers"}) {
    SCOPED_TRACE(name);
    engine::SceneObject& o = Make(name);
    EXPECT_EQ(o.layer, kPropLayer);
    const Bounds b = VertexBounds(o);
    // A cell is 2 units wide and the prop stands at its centre, so it may reach 1 unit each way.
    EXPECT_GE(std::min(b.min.x, b.min.z), -1);
    EXPECT_LE(std::max(b.max.x, b.max.z), 1);
    // Together the two limits keep the lowest vertex between -0.15 and 0.05, so a prop neither
    // floats nor sinks far.
    EXPECT_LE(b.min.y, 0.05f);  // stands on the ground (boulders may sink into it a little)
    EXPECT_GE(b.min.y, -0.15f);
    auto* c = o.GetComponent<engine::BoxCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isTrigger);
    EXPECT_GT(c->size.y, 0.05f);
  }
}

TEST_F(PropsGroundTest, DecorationsAreLargerAndHaveNoCollider) {
  for (const char* name : {"decor.tree", "decor.pine", "decor.rock"}) {
    SCOPED_TRACE(name);
    engine::SceneObject& o = Make(name);
    EXPECT_EQ(o.GetComponent<engine::BoxCollider>(), nullptr);
    // Make passes only a position and a yaw, so this scale has to come with the template.
    EXPECT_GT(o.localScale().y, 1.2f);
  }
}

TEST_F(PropsGroundTest, MapCoversEveryCellWithItsColliderTopAtZero) {
  engine::SceneObject& map = Make("ground.map");
  EXPECT_EQ(map.layer, kGroundLayer);
  // Cells are 2 units wide with centres at even coordinates. Centres from 0 to 62 put the outer
  // edges at -1 and 63, which makes 32 cells a side.
  const Bounds b = VertexBounds(map);
  EXPECT_NEAR(b.min.x, -1, 1e-3f);
  EXPECT_NEAR(b.max.x, 63, 1e-3f);
  EXPECT_NEAR(b.min.z, -1, 1e-3f);
  EXPECT_NEAR(b.max.z, 63, 1e-3f);
  auto* c = map.GetComponent<engine::BoxCollider>();
  ASSERT_NE(c, nullptr);
  // Centre plus half the height is the top face, which must be level with y = 0, where the city's
  // objects stand.
  EXPECT_NEAR(c->center.y + c->size.y / 2, 0, 1e-5f);
  EXPECT_NEAR(c->center.x - c->size.x / 2, -1, 1e-4f);
  EXPECT_NEAR(c->center.z + c->size.z / 2, 63, 1e-4f);
}

TEST_F(PropsGroundTest, IslandAndSeaSurroundTheMapBelowIt) {
  const Bounds island = VertexBounds(Make("ground.island"));
  EXPECT_LE(island.min.x, -45);
  EXPECT_GE(island.max.x, 108);
  for (const char* name : {"water.simple", "water.rich"}) {
    SCOPED_TRACE(name);
    engine::SceneObject& w = Make(name);
    EXPECT_EQ(w.GetComponent<engine::BoxCollider>(), nullptr);
    const Bounds b = VertexBounds(w);
    // Even the highest vertex of the sea stays below the map's surface at 0.
    EXPECT_LT(b.max.y, 0);
    EXPECT_LT(b.min.x, island.min.x);
  }
}

// The kit's yaw is the game's: 90 degrees turns +z into +x.
TEST(MeshKit, YawTurnsNorthIntoEast) {
  MeshKit k;
  // The box is 2 long in z and 0.2 wide in x. After a quarter turn the half length of 1 lies along
  // x and the half width of 0.1 along z.
  k.Box({0, 0, 0}, {0.2f, 0.2f, 2}, {}, 90);
  const auto mesh = k.Build();
  EXPECT_NEAR(mesh->boundsMax.x, 1, 1e-5f);
  EXPECT_NEAR(mesh->boundsMax.z, 0.1f, 1e-5f);
  MeshKit bar;
  bar.Bar({0, 0, 0}, {1, 0, 1}, 0.1f, 0.1f, {});
  // The bar runs diagonally, so its half width of 0.05 points sideways at 45 degrees and adds 0.05
  // * 0.707, about 0.035, to the end point's x of 1.
  EXPECT_NEAR(bar.Build()->boundsMax.x, 1 + 0.05f * std::sqrt(0.5f), 1e-4f);
}

}  // namespace
}  // namespace content
