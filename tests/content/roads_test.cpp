// Road pieces: openings where the auto-tiler expects them, and edges that join their neighbours.
#include "content/roads.h"

#include <gtest/gtest.h>

#include "content/layers.h"
#include "engine/physics/collider.h"
#include "tests/content/content_fixture.h"

namespace content {
namespace {

using engine::Vec3;

struct RoadCase {
  const char* name;
  unsigned open;
};
const RoadCase kRoads[] = {{"road.straight", kEast | kWest},
                           {"road.dead_end", kEast},
                           {"road.corner", kWest | kNorth},
                           {"road.three_way", kNorth | kEast | kSouth},
                           {"road.four_way", kEast | kWest | kNorth | kSouth}};

struct Side {
  unsigned bit;
  float x, z;  // outward
};
const Side kSideList[] = {{kEast, 1, 0}, {kWest, -1, 0}, {kNorth, 0, 1}, {kSouth, 0, -1}};

class RoadsTest : public ContentTest {
 protected:
  // Raised (pavement) geometry in the pavement band of a side, between alongMin and alongMax
  // from the middle of the edge: face centres for the middle, corners for the ends.
  bool PavementNear(const engine::SceneObject& road, const Side& s, float alongMax,
                    float alongMin = 0) {
    auto keep = [&](const Vec3& p, const engine::MeshRenderer&) {
      const float out = p.x * s.x + p.z * s.z;              // toward the edge
      const float along = std::abs(p.x * s.z + p.z * s.x);  // along the edge
      return p.y > kAsphaltTop + 0.02f && out > 1 - kPavementWidth + 0.01f && along < alongMax &&
             along >= alongMin;
    };
    return !(alongMin > 0 ? VertexBounds(road, keep) : FaceCentreBounds(road, keep)).empty();
  }
};

TEST_F(RoadsTest, PavementRunsAlongClosedSidesOnly) {
  for (const RoadCase& r : kRoads) {
    engine::SceneObject& road = Make(r.name);
    for (const Side& s : kSideList) {
      SCOPED_TRACE(std::string(r.name) + " side " + std::to_string(s.bit));
      EXPECT_EQ(PavementNear(road, s, 0.6f), !(r.open & s.bit));
    }
  }
}

// Where two open sides meet, a pavement square fills the corner so the kerbs of the two roads
// beyond continue into it; without it a straight piece's pavement would end in a step.
TEST_F(RoadsTest, CornersBetweenTwoOpeningsKeepThePavementLine) {
  for (const RoadCase& r : kRoads) {
    engine::SceneObject& road = Make(r.name);
    for (const Side& s : kSideList) {
      SCOPED_TRACE(std::string(r.name) + " side " + std::to_string(s.bit));
      // Near the corners of every side there is pavement: of this side when closed, of the
      // square or the neighbouring side when open.
      EXPECT_TRUE(PavementNear(road, s, 1.01f, 1 - kPavementWidth + 0.01f));
    }
  }
}

TEST_F(RoadsTest, FlatCellSizedPiecesOnTheRoadLayer) {
  for (const RoadCase& r : kRoads) {
    SCOPED_TRACE(r.name);
    engine::SceneObject& road = Make(r.name);
    EXPECT_EQ(road.layer, kRoadLayer);
    const Bounds b = VertexBounds(road);
    EXPECT_NEAR(b.min.x, -1, 1e-4f);
    EXPECT_NEAR(b.max.x, 1, 1e-4f);
    EXPECT_NEAR(b.min.z, -1, 1e-4f);
    EXPECT_NEAR(b.max.z, 1, 1e-4f);
    EXPECT_GE(b.min.y, 0);
    EXPECT_LE(b.max.y, 0.1f);
    auto* c = road.GetComponent<engine::BoxCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_LE(c->size.y, 0.1f);
    EXPECT_NEAR(c->size.x, 2, 1e-4f);
    EXPECT_NEAR(c->size.z, 2, 1e-4f);
  }
}

}  // namespace
}  // namespace content
