// Road auto-tiling: the piece table and the re-tiling of neighbours.
#include <gtest/gtest.h>

#include "construction/construction_manager.h"
#include "construction/road_fixer.h"
#include "city/city_fixture.h"
#include "engine/scene/scene_object.h"

namespace game::testing {
namespace {

// Neighbour flags in the order x - 1, z + 1, x + 1, z - 1.
TEST(RoadPieceTable, AllSixteenNeighbourPatterns) {
  using P = RoadPiece;
  // The index into roads follows the flag order above, and an empty choice means that no piece
  // fits the pattern.
  struct Row {
    std::array<bool, 4> roads;
    std::optional<RoadChoice> choice;
  };
  // Yaw grows by 90 as a pattern turns from x + 1 to z - 1, x - 1 and z + 1. A dead end at yaw 0
  // opens towards x + 1, so one whose only neighbour is z - 1 needs 90. A three-way at yaw 0 is
  // closed towards x - 1.
  const Row rows[] = {
      {{0, 0, 0, 0}, std::nullopt},
      {{0, 1, 0, 0}, RoadChoice{P::DeadEnd, 270}},
      {{0, 0, 1, 0}, RoadChoice{P::DeadEnd, 0}},
      {{0, 0, 0, 1}, RoadChoice{P::DeadEnd, 90}},
      {{1, 0, 0, 0}, RoadChoice{P::DeadEnd, 180}},
      {{1, 0, 1, 0}, RoadChoice{P::Straight, 0}},
      {{0, 1, 0, 1}, RoadChoice{P::Straight, 90}},
      {{0, 1, 1, 0}, RoadChoice{P::Corner, 90}},
      {{0, 0, 1, 1}, RoadChoice{P::Corner, 180}},
      {{1, 0, 0, 1}, RoadChoice{P::Corner, 270}},
      {{1, 1, 0, 0}, RoadChoice{P::Corner, 0}},
      {{0, 1, 1, 1}, RoadChoice{P::ThreeWay, 0}},
      {{1, 0, 1, 1}, RoadChoice{P::ThreeWay, 90}},
      {{1, 1, 0, 1}, RoadChoice{P::ThreeWay, 180}},
      {{1, 1, 1, 0}, RoadChoice{P::ThreeWay, 270}},
      {{1, 1, 1, 1}, RoadChoice{P::FourWay, 0}},
  };
  for (const Row& r : rows) {
    const auto got = ChooseRoadPiece(r.roads);
    const std::string pattern = ::testing::PrintToString(r.roads);
    // This has to stop the test on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(got.has_value(), r.choice.has_value()) << pattern;
    if (!got) continue;
    EXPECT_EQ(got->piece, r.choice->piece) << pattern;
    EXPECT_EQ(got->yaw, r.choice->yaw) << pattern;
  }
}

class RoadTiling : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
  }
  // Returns the name and yaw of the object on a cell, and on the way checks that the city's record
  // agrees with it. An empty cell gives {"", -1}, which equals none of the expected pairs.
  std::pair<std::string, int> PieceAt(int x, int z) {
    engine::SceneObject* o = TileAt(x, z).structure.get();
    EXPECT_NE(o, nullptr);
    if (!o) return {"", -1};
    const StructurePtr s = city().GetStructureFromPosition({x, z});
    // Skipping the five characters of "road." leaves the piece number, so "road.3" must have a
    // record with Index 3.
    EXPECT_EQ(s->Index, std::stoi(o->name.substr(5)));
    EXPECT_EQ(s->y_rotation, int(o->yaw()));
    return {o->name, int(o->yaw())};
  }
};

// The new cell sees a road only at x - 1 and becomes a dead end at 180. By the table, a lone
// neighbour at x + 1 would turn (5, 0) into a dead end at 0, yet it keeps its straight piece at
// 90.
TEST_F(RoadTiling, FirstRoadCellIsNeverReTiled) {
  LayRoad(6, 0);
  EXPECT_EQ(PieceAt(6, 0), std::pair(std::string("road.1"), 180));
  EXPECT_EQ(PieceAt(5, 0), std::pair(std::string("road.0"), 90));
  EXPECT_EQ(city().Structures.front()->Index, 0);
}

TEST_F(RoadTiling, RowCrossAndEdge) {
  // Each new cell re-tiles the one before it: (11, 10) starts as a dead end and turns straight
  // once (12, 10) gives it a second neighbour.
  for (int x = 10; x <= 12; ++x) LayRoad(x, 10);
  EXPECT_EQ(PieceAt(11, 10), std::pair(std::string("road.0"), 0));
  EXPECT_EQ(PieceAt(10, 10), std::pair(std::string("road.1"), 0));
  EXPECT_EQ(PieceAt(12, 10), std::pair(std::string("road.1"), 180));
  LayRoad(11, 11);
  // With arms on both sides of the row the centre has all four neighbours. The arms see only the
  // centre, at z - 1 from (11, 11) and at z + 1 from (11, 9), hence 90 and 270.
  LayRoad(11, 9);
  EXPECT_EQ(PieceAt(11, 10), std::pair(std::string("road.4"), 0));
  EXPECT_EQ(PieceAt(11, 11), std::pair(std::string("road.1"), 90));
  EXPECT_EQ(PieceAt(11, 9), std::pair(std::string("road.1"), 270));
  LayRoad(0, 20);
  // Laying (1, 20) re-tiles (0, 20), whose x - 1 side lies off the map and does not count as a
  // road.
  LayRoad(1, 20);
  EXPECT_EQ(PieceAt(0, 20), std::pair(std::string("road.1"), 0));
  // The last re-tiled record moves to the end of the list.
  EXPECT_EQ(city().Structures.back()->xPositions[0], 0);
}

TEST_F(RoadTiling, DemolishingTheMiddleOfThreeLeavesTwoDeadEndsFacingAway) {
  for (int x = 10; x <= 12; ++x) LayRoad(x, 10);
  world_.constructionManager->DestroyStructure(city().GetStructureFromPosition({11, 10}));
  EXPECT_EQ(TileAt(11, 10).cellType, CellType::Empty);
  // No road neighbour left: the ends keep their pieces, each still a dead end.
  EXPECT_EQ(PieceAt(10, 10), std::pair(std::string("road.1"), 0));
  EXPECT_EQ(PieceAt(12, 10), std::pair(std::string("road.1"), 180));
  EXPECT_EQ(city().GetStructureFromPosition({11, 10}), nullptr);
}

TEST_F(RoadTiling, DemolishingAnArmOfAJunction) {
  LayRoad(20, 20);
  LayRoad(19, 20);
  LayRoad(21, 20);
  LayRoad(20, 21);
  // Roads at x - 1, z + 1 and x + 1 make a three-way at 270. Removing x - 1 leaves a corner at 90,
  // and removing z + 1 then leaves a dead end at 0.
  EXPECT_EQ(PieceAt(20, 20), std::pair(std::string("road.3"), 270));
  world_.constructionManager->DestroyStructure(city().GetStructureFromPosition({19, 20}));
  EXPECT_EQ(PieceAt(20, 20), std::pair(std::string("road.2"), 90));
  world_.constructionManager->DestroyStructure(city().GetStructureFromPosition({20, 21}));
  EXPECT_EQ(PieceAt(20, 20), std::pair(std::string("road.1"), 0));
}

}  // namespace
}  // namespace game::testing
