// Grid queries and the road search, on a bare city record.
#include <gtest/gtest.h>

#include "city/data_manager.h"
#include "city/footprint.h"
#include "city/grid_search.h"
#include "city/structure_manager.h"

namespace game {
namespace {

using engine::Vec3;

// Each test starts from its own 32 by 32 city held in the static DataManager::PLAYER, which the
// queries read. No scene or save is involved. Cells 0 to 31 are the map, but Tilemap also takes
// index 32, the spare row and column that several tests write to.
class Grid : public ::testing::Test {
 protected:
  // Also called in the middle of a test: replacing the Player drops the roads of the previous
  // case.
  void SetUp() override { DataManager::PLAYER = std::make_unique<Player>(32, 32, ""); }
  void TearDown() override { DataManager::ResetStatics(); }
  void Set(int x, int z, CellType t) { DataManager::PLAYER->Tilemap(x, z).cellType = t; }
  void Road(int x, int z) { Set(x, z, CellType::Road); }
  static std::vector<Vec3> Path(Vec3 from, Vec3 to) { return GridSearch::AStarSearch(from, to); }
};

// Keeps just the cell types, in the order the query returns them: x - 1, z + 1, x + 1, z - 1. The
// expected lists below depend on that order.
std::vector<CellType> Types(const std::array<Tile, 4>& tiles) {
  std::vector<CellType> out;
  for (const Tile& t : tiles) out.push_back(t.cellType);
  return out;
}

TEST_F(Grid, NeighboursOutsideTheMapAreEmptyAndTheSpareRowIsReadAlongIt) {
  Set(0, 1, CellType::Props);
  Set(1, 0, CellType::Road);
  // At the corner (0, 0) the sides x - 1 and z - 1 are off the map and come back as Empty, while
  // (0, 1) gives Props and (1, 0) gives Road.
  EXPECT_EQ(Types(DataManager::GetNeighboursTypesFor({0, 0, 0})),
            (std::vector{CellType::Empty, CellType::Props, CellType::Road, CellType::Empty}));
  // Cells of the spare column: x + 1 lies beyond the map, z +- 1 are read from the grid.
  Set(31, 10, CellType::Road);
  Set(32, 11, CellType::Structure);
  Set(32, 9, CellType::Structure);
  EXPECT_EQ(Types(DataManager::GetNeighboursTypesFor({32, 0, 10})),
            (std::vector{CellType::Road, CellType::Structure, CellType::Empty, CellType::Structure}));
  // A building on the spare row is not seen from the map edge: z + 1 = 32 is off the map.
  Set(10, 32, CellType::Structure);
  EXPECT_EQ(DataManager::GetNeighboursTypesFor({10, 0, 31})[1].cellType, CellType::Empty);
  // (0, 1) and (1, 0) are taken, so the two matches are the off-map sides: they count as Empty
  // neighbours here too.
  EXPECT_EQ(DataManager::GetNeighboursOfTypeFor({0, 0}, CellType::Empty).size(), 2u);
}

TEST_F(Grid, RoadNeighboursComeInSearchOrder) {
  for (auto [x, z] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) Road(x, z);
  // The fractions are cut off, not rounded: x = 5.7 must land in cell 5. Rounding would search
  // around (6, 5) instead. The result is ordered x - 1, z - 1, z + 1, x + 1, which differs from
  // the order of GetNeighboursTypesFor.
  const auto roads = DataManager::GetNeighbourRoadsVectorFor({5.7f, 0, 5.2f});
  EXPECT_EQ(roads, (std::vector<GridPos3>{{4, 0, 5}, {5, 0, 4}, {5, 0, 6}, {6, 0, 5}}));
  Road(0, 1);
  // Sides beyond the map are left out of this list rather than reported as empty cells.
  EXPECT_EQ(DataManager::GetNeighbourRoadsVectorFor({0, 0, 0}), (std::vector<GridPos3>{{0, 0, 1}}));
}

TEST_F(Grid, FireNeighboursIncludeTheSpareRowAndColumn) {
  for (int x = 29; x <= 32; ++x)
    for (int z = 29; z <= 32; ++z) Set(x, z, CellType::Structure);
  // Fire looks at all eight surrounding cells, diagonals included, in rising x and then z. From
  // (32, 32) the cells with index 33 do not exist, which leaves three.
  EXPECT_EQ(DataManager::GetNeighboursTypesForFire({32, 32}),
            (std::vector<GridPos3>{{31, 0, 31}, {31, 0, 32}, {32, 0, 31}}));
  EXPECT_EQ(DataManager::GetNeighboursTypesForFire({31, 31}),
            (std::vector<GridPos3>{{30, 0, 30}, {30, 0, 31}, {30, 0, 32}, {31, 0, 30}, {31, 0, 32},
                                   {32, 0, 30}, {32, 0, 31}, {32, 0, 32}}));
  Set(1, 0, CellType::Road);
  // The road at (1, 0) is a neighbour but not a structure, so it is not listed.
  EXPECT_TRUE(DataManager::GetNeighboursTypesForFire({0, 0}).empty());
}

TEST_F(Grid, RecordsOnACell) {
  auto& p = *DataManager::PLAYER;
  p.PropsList = {{1, 2, 0}, {3, 4, 1}, {3, 4, 2}};
  ASSERT_NE(DataManager::GetProp({3, 0, 4}), nullptr);
  // Two records share (3, 4); the one that comes first in PropsList is returned, so index 1 and
  // not 2. The next check swaps x and z to prove that the two are not mixed up.
  EXPECT_EQ(DataManager::GetProp({3, 0, 4})->index, 1);
  EXPECT_EQ(DataManager::GetProp({4, 0, 3}), nullptr);
}

TEST_F(Grid, StraightRoadPathRunsFromEndBackToStart) {
  for (int z = 0; z <= 5; ++z) Road(0, z);
  // Both ends belong to the path and the end comes first, so a caller that walks from the start
  // has to read it backwards.
  EXPECT_EQ(Path({0, 0, 0}, {0, 0, 5}),
            (std::vector<Vec3>{{0, 0, 5}, {0, 0, 4}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 0}}));
}

TEST_F(Grid, LoopGivesAShortestPathWithTheNeighbourOrderBreakingTies) {
  // A ring around the block (3..5, 3..5): two equally short ways from (3, 3) to (5, 5).
  for (int i = 3; i <= 5; ++i) {
    // The corners are set twice, which does no harm. The middle cell (4, 4) is never set, so the
    // path cannot cut through the block.
    Road(i, 3);
    Road(i, 5);
    Road(3, i);
    Road(5, i);
  }
  const auto path = Path({3, 0, 3}, {5, 0, 5});
  ASSERT_EQ(path.size(), 5u);
  // From (3, 3) the neighbour order tries z + 1 before x + 1; with equal priorities the
  // earlier insertion wins, so the way goes north first: (3, 4), (3, 5), (4, 5).
  EXPECT_EQ(path, (std::vector<Vec3>{{5, 0, 5}, {4, 0, 5}, {3, 0, 5}, {3, 0, 4}, {3, 0, 3}}));
}

TEST_F(Grid, SameCellUnreachableAndNoRoad) {
  Road(2, 2);
  // Equal ends give a path of one point. The last check shows that this holds even for (-1, -1,
  // -1), where no cell exists, whereas a path from there to a real road is empty.
  EXPECT_EQ(Path({2, 0, 2}, {2, 0, 2}), (std::vector<Vec3>{{2, 0, 2}}));
  Road(9, 9);
  // Both cells are roads but nothing joins them, so the search runs out and returns an empty path.
  EXPECT_TRUE(Path({2, 0, 2}, {9, 0, 9}).empty());
  EXPECT_TRUE(Path({-1, -1, -1}, {2, 0, 2}).empty());
  EXPECT_EQ(Path({-1, -1, -1}, {-1, -1, -1}), (std::vector<Vec3>{{-1, -1, -1}}));
}

TEST_F(Grid, RoadFacingRule) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> roads;
    GridPos anchorCell;
    int yaw;
  };
  // The yaw names the side of the road: z + 1 gives 0, x + 1 gives 90, z - 1 gives 180, x - 1
  // gives 270. With two roads, z - 1 wins over x + 1 and x - 1 wins over z + 1. The value 1 is no
  // angle but the answer for no road at a side; a diagonal road does not count.
  const Case cases[] = {
      {"x+1 and z-1", {{6, 5}, {5, 4}}, {5, 5}, 180},
      {"x-1 and z+1", {{4, 5}, {5, 6}}, {5, 5}, 270},
      {"z+1 only", {{5, 6}}, {5, 5}, 0},
      {"x+1 only", {{6, 5}}, {5, 5}, 90},
      {"none", {}, {5, 5}, 1},
      {"map edge", {{1, 7}}, {0, 7}, 90},
      {"diagonal only", {{6, 6}}, {5, 5}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    for (auto [x, z] : c.roads) Road(x, z);
    // GetRotation takes world units, two per cell, so cell (5, 5) is passed as (10, 10).
    EXPECT_EQ(StructureManager::GetRotation(GridPos{c.anchorCell.x * 2, c.anchorCell.z * 2}), c.yaw)
        << c.name;
  }
}

TEST_F(Grid, FootprintRoadFacingVisitsXOuterZInner) {
  Road(4, 6);  // beside (5, 6), the second cell visited of the 2x2 at (5, 5)
  Footprint f(2, 2);
  f(0, 0) = {10, 10};
  f(0, 1) = {10, 12};
  f(1, 0) = {12, 10};
  f(1, 1) = {12, 12};
  // The road (4, 6) is only diagonal to (5, 5), which therefore gives no facing. For (5, 6) it
  // lies at x - 1, hence 270.
  EXPECT_EQ(StructureManager::GetRotation(f), 270);
  SetUp();
  // Without a road the footprint overload answers 0, a usable angle, while the single-cell
  // overload answers 1. An empty footprint gives 0 as well.
  EXPECT_EQ(StructureManager::GetRotation(f), 0);
  EXPECT_EQ(StructureManager::GetRotation(GridPos{10, 10}), 1);
  EXPECT_EQ(StructureManager::GetRotation(Footprint()), 0);
}

}  // namespace
}  // namespace game
