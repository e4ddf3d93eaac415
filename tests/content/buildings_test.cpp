// Buildings and floors: footprints within their cells, colliders, storeys that stack, the
// shared window material.
#include <gtest/gtest.h>

#include "content/building_kit.h"
#include "content/layers.h"
#include "content/materials.h"
#include "engine/physics/collider.h"
#include "tests/content/content_fixture.h"

namespace content {
namespace {

using engine::MeshRenderer;
using engine::Vec3;

class BuildingsTest : public ContentTest {};

// Half the footprint side (1 or 2 cells of 2 units) less a small margin so neighbours never touch.
float HalfFootprint(int cells) { return float(cells) - 0.05f; }

TEST_F(BuildingsTest, BaseFitsItsCellsWithASolidColliderOnTheBuildingLayer) {
  for (const BuildingCase& b : kBuildings) {
    SCOPED_TRACE(b.name);
    engine::SceneObject& o = Make(b.name);
    EXPECT_EQ(o.layer, kBuildingLayer);
    const Bounds mesh = VertexBounds(o);
    const float half = HalfFootprint(b.cells);
    EXPECT_GE(mesh.min.x, -half);
    EXPECT_LE(mesh.max.x, half);
    EXPECT_GE(mesh.min.z, -half);
    EXPECT_LE(mesh.max.z, half);
    EXPECT_NEAR(mesh.min.y, 0, 1e-3f);  // stands on the ground
    // A 1x1 building must still read as a building: at least 1.1 units wide.
    EXPECT_GT(mesh.max.x - mesh.min.x, 1.1f * float(b.cells));

    auto* c = o.GetComponent<engine::BoxCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isTrigger);
    EXPECT_NEAR(c->center.y - c->size.y / 2, 0, 1e-4f);
    EXPECT_LE(std::abs(c->center.x) + c->size.x / 2, half);
    EXPECT_LE(std::abs(c->center.z) + c->size.z / 2, half);
    EXPECT_GE(c->size.y, 0.4f);  // covers the body, not just the ground
  }
}

TEST_F(BuildingsTest, FloorIsOneStoreyFromLocalZeroWithItsRoofAndNoCollider) {
  for (const BuildingCase& b : kBuildings) {
    SCOPED_TRACE(b.name);
    engine::SceneObject& f = Make(std::string(b.name) + ".floor");
    EXPECT_EQ(f.GetComponent<engine::BoxCollider>(), nullptr);
    const Bounds mesh = VertexBounds(f);
    EXPECT_NEAR(mesh.min.y, 0, 1e-3f);
    EXPECT_GE(mesh.max.y, 1.0f);
    EXPECT_LE(mesh.max.y, 1.75f);
    EXPECT_LE(std::max(-mesh.min.x, mesh.max.x), HalfFootprint(b.cells));
    EXPECT_LE(std::max(-mesh.min.z, mesh.max.z), HalfFootprint(b.cells));
  }
}

// Stacked storeys read as one building: the roof on top of the base and of each floor
// (everything above y = 1) stays inside the walls of the floor placed over it.
TEST_F(BuildingsTest, EachFloorsWallsEncloseTheRoofBelow) {
  auto walls = [](const Vec3& p, const MeshRenderer& r) {
    return r.material == BodyMaterial() && p.y < 0.3f;  // the walls' feet
  };
  auto roof = [](const Vec3& p, const MeshRenderer&) { return p.y > kStoreyHeight + 1e-3f; };
  for (const BuildingCase& b : kBuildings) {
    if (!b.stacks) continue;
    SCOPED_TRACE(b.name);
    const Bounds floorWalls = VertexBounds(Make(std::string(b.name) + ".floor"), walls);
    for (const std::string& below : {std::string(b.name), std::string(b.name) + ".floor"}) {
      SCOPED_TRACE(below);
      const Bounds r = VertexBounds(Make(below), roof);
      ASSERT_FALSE(r.empty());
      EXPECT_GE(r.min.x, floorWalls.min.x);
      EXPECT_LE(r.max.x, floorWalls.max.x);
      EXPECT_GE(r.min.z, floorWalls.min.z);
      EXPECT_LE(r.max.z, floorWalls.max.z);
      EXPECT_LE(r.max.y, kStoreyHeight + 0.75f);  // a roof, not another storey
    }
  }
}

TEST_F(BuildingsTest, WindowsUseTheOneSharedWindowMaterial) {
  for (const BuildingCase& b : kBuildings) {
    for (const std::string& name : {std::string(b.name), std::string(b.name) + ".floor"}) {
      SCOPED_TRACE(name);
      std::vector<MeshRenderer*> renderers;
      Make(name).GetComponentsInChildren(renderers, true);
      int windows = 0;
      for (auto* r : renderers) {
        EXPECT_TRUE(r->material == BodyMaterial() || r->material == WindowMaterial());
        windows += r->material == WindowMaterial();
      }
      EXPECT_LE(windows, 1);  // all glass in one mesh: one draw call
      if (b.stacks) {
        EXPECT_EQ(windows, 1);
      }
    }
  }
}

// Under another storey only the roof is switched off: whatever else rose above the walls
// would still be drawn inside the storey on top. The distant body as well.
TEST_F(BuildingsTest, OnlyTheRoofRisesAboveAStoreysWalls) {
  auto above = [](const Vec3& p, const MeshRenderer& r) {
    return r.object().name != "Roof" && p.y > kStoreyHeight + 1e-3f;
  };
  for (const BuildingCase& b : kBuildings) {
    if (!b.stacks) continue;
    for (const std::string& name : {std::string(b.name), std::string(b.name) + ".floor"}) {
      SCOPED_TRACE(name);
      engine::SceneObject& storey = Make(name);
      EXPECT_TRUE(VertexBounds(storey, above).empty());
      const MeshRenderer* body = storey.GetComponent<MeshRenderer>();
      if (body && body->distantMesh) {
        EXPECT_LE(body->distantMesh->boundsMax.y, kStoreyHeight + 1e-3f);
      }
    }
  }
}

// A three-storey building as the city stacks it (floors as the base's children, added in any
// order): only the top storey's roof is drawn, and every storey keeps a roof to show.
TEST_F(BuildingsTest, StackedBuildingShowsOnlyTheTopRoof) {
  for (const auto& b : kBuildings) {
    if (!b.stacks) continue;
    SCOPED_TRACE(b.name);
    engine::SceneObject& base = Make(b.name);
    auto floor = Templates().Get(std::string(b.name) + ".floor");
    ASSERT_TRUE(floor);
    auto countShown = [&base] {
      int shown = 0;
      std::vector<engine::MeshRenderer*> renderers;
      base.GetComponentsInChildren(renderers, false);
      for (auto* r : renderers) shown += r->object().name == "Roof";
      return shown;
    };
    ShowOnlyTopRoof(base);
    EXPECT_EQ(countShown(), 1);
    engine::SceneObject& second = engine_.scene().Instantiate(*floor, {0, 2, 0}, 0, &base);
    ShowOnlyTopRoof(base);
    engine::SceneObject& first = engine_.scene().Instantiate(*floor, {0, 1, 0}, 0, &base);
    ShowOnlyTopRoof(base);
    EXPECT_EQ(countShown(), 1);
    ASSERT_NE(second.Find("Roof"), nullptr);
    EXPECT_TRUE(second.Find("Roof")->activeInHierarchy());
    EXPECT_FALSE(first.Find("Roof")->activeSelf());
    EXPECT_FALSE(base.Find("Roof")->activeSelf());
  }
}

}  // namespace
}  // namespace content
