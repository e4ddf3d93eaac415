// Road markers: which marker a piece answers with (nearest, corner rule, lane choice) on
// hand-built pieces, and on the real pieces laid by the tiler that every way through
// neighbouring road cells has a car route.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <tuple>

#include "content/template_library.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"
#include "scenes/traffic_town.h"
#include "tests/traffic/traffic_fixture.h"
#include "traffic/marker.h"
#include "traffic/road_helper.h"
#include "traffic/road_helper_multiple_car_markers.h"
#include "traffic/road_helper_straight.h"

namespace game::testing {
namespace {

using engine::Vec3;

class HandBuiltPiece : public ::testing::Test {
 protected:
  // A piece template with one marker child per (name, local position).
  engine::ObjectTemplate Template(const std::vector<std::pair<std::string, Vec3>>& markers) {
    engine::ObjectTemplate t("piece");
    for (const auto& [name, at] : markers) t.Child(name).At(at).Add<Marker>();
    return t;
  }
  Vec3 At(engine::SceneObject& piece, const char* name) { return piece.Find(name)->position(); }
  engine::Engine e;
};

TEST_F(HandBuiltPiece, EquallyNearMarkersGiveTheFirstListed) {
  auto t = Template({{"a", {1, 0, 0}}, {"b", {-1, 0, 0}}, {"c", {0, 0, 3}}});
  t.Add<RoadHelperMultipleCarMarkers>([](RoadHelperMultipleCarMarkers& h) {
    h.carMarkerNames = {"c", "b", "a"};
    h.outgoingMarkerNames = {"b", "a"};
  });
  engine::SceneObject& piece = e.scene().Instantiate(t, {0, 0, 0}, 0);
  auto* h = piece.GetComponent<RoadHelperMultipleCarMarkers>();
  EXPECT_EQ(h->GetClosestCarMarkerPosition({0, 0, 0}), Vec3(-1, 0, 0));  // b before a
  EXPECT_EQ(h->GetCarSpawnMarker({0, 0, 0})->Position(), Vec3(-1, 0, 0));
  EXPECT_EQ(h->GetClosestCarMarkerPosition({0, 0, 2}), Vec3(0, 0, 3));
}

// Within the default threshold of 10 units on x or on z, the first marker wins however near
// the others are; with a small threshold nothing qualifies, each marker is logged and the
// position falls back to the nearest marker.
TEST_F(HandBuiltPiece, TheCornerRuleTakesTheFirstMarkerCloseOnEitherAxis) {
  auto t = Template({{"far", {20, 0, 20}}, {"near", {1, 0, 1}}});
  t.Add<RoadHelper>([](RoadHelper& h) {
    h.pedestrianMarkerNames = {"far", "near"};
    h.isCorner = true;
  });
  engine::SceneObject& piece = e.scene().Instantiate(t, {0, 0, 0}, 0);
  auto* h = piece.GetComponent<RoadHelper>();
  EXPECT_EQ(h->GetClosestPedestrainPosition({11, 0, 0}), Vec3(20, 0, 20));     // x within 9
  EXPECT_EQ(h->GetClosestPedestrainPosition({0, 0, 10.5f}), Vec3(20, 0, 20));  // z within 9.5
  EXPECT_EQ(h->GetClosestPedestrainPosition({0, 0, 0}), Vec3(1, 0, 1));        // only near is close
  // The walkers' spawn query always uses the nearest-marker rule.
  EXPECT_EQ(h->GetpositioForPedestrianToSpwan({11, 0, 0})->Position(), Vec3(1, 0, 1));

  h->approximateThresholdCorner = 0.5f;
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  EXPECT_EQ(h->GetClosestPedestrainPosition({5, 0, 5}), Vec3(1, 0, 1));
  engine::log::SetCapture(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("(10.0, 0.0, 10.0)  |  15 | 15"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("(10.0, 0.0, 10.0)  |  4 | 4"), std::string::npos) << lines[1];
}

TEST_F(HandBuiltPiece, APlainHelperStartsAndEndsAtItsOwnMarkers) {
  auto t = Template({{"in", {0.5f, 0, 0}}, {"out", {-0.5f, 0, 0}}});
  t.Add<RoadHelper>([](RoadHelper& h) {
    h.carMarkerNames = {"in", "out"};
    h.incommingName = "in";
    h.outgoingName = "out";
  });
  engine::SceneObject& piece = e.scene().Instantiate(t, {4, 0, 4}, 0);
  auto* h = piece.GetComponent<RoadHelper>();
  for (GridPos3 p : {GridPos3{0, 0, 0}, GridPos3{100, 0, -7}}) {
    EXPECT_EQ(h->GetCarSpawnMarker(p), piece.Find("out")->GetComponent<Marker>());
    EXPECT_EQ(h->GetCarEndMarker(p), piece.Find("in")->GetComponent<Marker>());
  }
  auto bare = Template({});
  bare.Add<RoadHelper>();
  EXPECT_EQ(
      e.scene().Instantiate(bare, {0, 0, 0}, 0).GetComponent<RoadHelper>()->GetCarSpawnMarker({}),
      nullptr);
}

// The lane choice of a straight piece by its truncated yaw and the direction of travel.
TEST_F(HandBuiltPiece, AStraightPieceChoosesItsLaneByYawAndDirection) {
  auto t = Template({{"left", {0, 0, -0.3f}}, {"right", {0, 0, 0.3f}}});
  t.Add<RoadHelperStraight>([](RoadHelperStraight& h) {
    h.leftLaneName = "left";
    h.rightLaneName = "right";
  });
  struct Case {
    float yaw;
    Vec3 next;  // the next road cell, from a piece at (10, 0, 10)
    const char* start;
  };
  const Case cases[] = {
      {0, {12, 0, 10}, "left"},      {0, {8, 0, 10}, "right"},      {90, {10, 0, 12}, "right"},
      {90, {10, 0, 8}, "left"},      {90, {12, 0, 10}, "left"},     {270, {8, 0, 10}, "left"},
      {270, {10, 0, 12}, "right"},   {180, {10, 0, 12}, "left"},    {180, {10, 0, 8}, "right"},
      {89.99f, {10, 0, 12}, "left"}, {89.99f, {10, 0, 8}, "right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "yaw " << c.yaw << " next " << c.next.x << "," << c.next.z);
    engine::SceneObject& piece = e.scene().Instantiate(t, {10, 0, 10}, c.yaw);
    auto* h = piece.GetComponent<RoadHelperStraight>();
    const GridPos3 next{int(c.next.x), 0, int(c.next.z)};
    EXPECT_EQ(h->GetCarSpawnMarker(next), piece.Find(c.start)->GetComponent<Marker>());
    // Ending here, coming from the opposite side, is the same direction of travel.
    const GridPos3 previous{20 - next.x, 0, 20 - next.z};
    EXPECT_EQ(h->GetCarEndMarker(previous), piece.Find(c.start)->GetComponent<Marker>());
  }
}

TEST(StraightDirection, ThresholdsAtHalfAUnit) {
  using D = RoadHelperStraight::Direction;
  EXPECT_EQ(RoadHelperStraight::GetDirection({0, 0, 0.51f}), D::up);
  EXPECT_EQ(RoadHelperStraight::GetDirection({0.9f, 0, -0.51f}), D::down);
  EXPECT_EQ(RoadHelperStraight::GetDirection({0.51f, 0, 0.5f}), D::right);
  EXPECT_EQ(RoadHelperStraight::GetDirection({0.5f, 0, 0}), D::left);
  EXPECT_EQ(RoadHelperStraight::GetDirection({0, 0, 0}), D::left);
}

// Steps along a lane with the lane on the left of the direction of travel (turns, which cut
// across, are not counted).
int WrongWaySteps(const std::vector<Vec3>& route) {
  int wrong = 0;
  for (std::size_t i = 1; i < route.size(); ++i) {
    const engine::Vec2 d{route[i].x - route[i - 1].x, route[i].z - route[i - 1].z};
    const float length = glm::length(d);
    if (length < 1e-3f) continue;
    const engine::Vec2 dir = d / length;
    if (std::abs(dir.x) < 0.99f && std::abs(dir.y) < 0.99f) continue;
    const engine::Vec2 mid{(route[i].x + route[i - 1].x) / 2, (route[i].z + route[i - 1].z) / 2};
    const engine::Vec2 offset = mid - glm::round(mid / 2.f) * 2.f;
    wrong += glm::dot(engine::Vec2(dir.y, -dir.x), offset) < 0.1f;
  }
  return wrong;
}

// The traffic town has every piece in every orientation the tiler lays.
class RoadNetwork : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    StartTown();
    for (GridPos p : TrafficTown().roads) LayRoad(p.x, p.z);
    Frames(60);  // the grow animations end
  }
  bool IsRoad(int x, int z) {
    return city().Tilemap.Contains(x, z) && TileAt(x, z).cellType == CellType::Road;
  }
  std::vector<GridPos3> RoadNeighbours(int x, int z) {
    std::vector<GridPos3> out;
    for (auto [dx, dz] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      if (IsRoad(x + dx, z + dz)) out.push_back({x + dx, 0, z + dz});
    return out;
  }
};

TEST_F(RoadNetwork, EveryPieceLeadsACarTheRightWayIntoEachNeighbourAndThroughEveryTurn) {
  std::set<std::pair<int, int>> pieces;  // (variant, yaw) seen
  int pairs = 0, turns = 0;
  for (const StructurePtr& s : city().Structures) {
    if (s->kind() != ResourceType::Road) continue;
    const int x = s->anchorX(), z = s->anchorZ();
    pieces.insert({s->Index, s->y_rotation});
    const auto near = RoadNeighbours(x, z);
    for (const GridPos3& a : near) {
      SCOPED_TRACE(::testing::Message()
                   << "(" << x << "," << z << ") -> (" << a.x << "," << a.z << ")");
      const auto route = CarRoute({{x, 0, z}, a});
      EXPECT_FALSE(route.empty());
      EXPECT_EQ(WrongWaySteps(route), 0);
      ++pairs;
      for (const GridPos3& b : near) {
        if (b == a) continue;
        SCOPED_TRACE(::testing::Message() << " then (" << b.x << "," << b.z << ")");
        const auto through = CarRoute({a, {x, 0, z}, b});
        EXPECT_FALSE(through.empty());
        EXPECT_EQ(WrongWaySteps(through), 0);
        ++turns;
      }
    }
  }
  // Dead ends at 0, 90, 180, 270; straights at 0, 90; corners and three-ways all four ways.
  for (int yaw : {0, 90, 180, 270}) {
    EXPECT_TRUE(pieces.contains({1, yaw})) << "dead end " << yaw;
    EXPECT_TRUE(pieces.contains({2, yaw})) << "corner " << yaw;
    EXPECT_TRUE(pieces.contains({3, yaw})) << "three-way " << yaw;
  }
  EXPECT_TRUE(pieces.contains({0, 0}));
  EXPECT_TRUE(pieces.contains({0, 90}));
  EXPECT_TRUE(pieces.contains({4, 0}));
  EXPECT_GT(pairs, 100);
  EXPECT_GT(turns, 100);
}

// Every piece as the tiler lays it (kind and yaw), beside every piece whose open side faces
// it: a car goes from one to the other, the right way.
TEST_F(TrafficTest, EveryPairOfPiecesTheTilerLaysLeadsACarAcross) {
  StartTown();
  struct Placement {
    const char* name;
    int yaw;
  };
  std::vector<Placement> placements = {
      {"road.straight", 0}, {"road.straight", 90}, {"road.four_way", 0}};
  for (int yaw : {0, 90, 180, 270})
    for (const char* name : {"road.dead_end", "road.corner", "road.three_way"})
      placements.push_back({name, yaw});
  // Open sides at yaw 0, as (x, z) steps; a yaw of 90 turns (x, z) into (z, -x).
  const std::map<std::string, std::vector<std::pair<int, int>>> open = {
      {"road.straight", {{1, 0}, {-1, 0}}},
      {"road.dead_end", {{1, 0}}},
      {"road.corner", {{-1, 0}, {0, 1}}},
      {"road.three_way", {{0, 1}, {1, 0}, {0, -1}}},
      {"road.four_way", {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}};
  auto sides = [&](const Placement& p) {
    std::vector<std::pair<int, int>> out;
    for (auto [x, z] : open.at(p.name)) {
      for (int turn = 0; turn < p.yaw / 90; ++turn) std::tie(x, z) = std::pair{z, -x};
      out.push_back({x, z});
    }
    return out;
  };
  const auto& library = content::Templates();
  int pairs = 0;
  for (const Placement& a : placements)
    for (auto [dx, dz] : sides(a))
      for (const Placement& b : placements) {
        const auto bSides = sides(b);
        if (std::find(bSides.begin(), bSides.end(), std::pair{-dx, -dz}) == bSides.end()) continue;
        SCOPED_TRACE(::testing::Message() << a.name << " " << a.yaw << " then " << b.name << " "
                                          << b.yaw << " toward (" << dx << "," << dz << ")");
        const GridPos3 ca{10, 0, 10}, cb{10 + dx, 0, 10 + dz};
        auto& pa = engine_->scene().Instantiate(*library.Get(a.name), {20, 0, 20}, float(a.yaw));
        auto& pb = engine_->scene().Instantiate(
            *library.Get(b.name), {float(cb.x * 2), 0, float(cb.z * 2)}, float(b.yaw));
        TileAt(ca.x, ca.z) = Tile(pa.handle(), CellType::Road);
        TileAt(cb.x, cb.z) = Tile(pb.handle(), CellType::Road);
        const auto forth = CarRoute({ca, cb}), back = CarRoute({cb, ca});
        EXPECT_FALSE(forth.empty());
        EXPECT_FALSE(back.empty());
        EXPECT_EQ(WrongWaySteps(forth) + WrongWaySteps(back), 0);
        ++pairs;
        engine_->scene().Destroy(pa);
        engine_->scene().Destroy(pb);
        TileAt(ca.x, ca.z) = TileAt(cb.x, cb.z) = Tile();
        Frames(1);
      }
  EXPECT_GT(pairs, 150);
}

}  // namespace
}  // namespace game::testing
