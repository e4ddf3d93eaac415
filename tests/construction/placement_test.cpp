// Where a building fits, and the feedback at the placement cursor.
#include <gtest/gtest.h>

#include "construction/construction_manager.h"
#include "city/city_fixture.h"
#include "city/structure_manager.h"
#include "content/tint.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"

namespace game::testing {
namespace {

class Placement : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
    ClearProps();  // free cells: only the first road at (5, 0)
  }
  // Changes only the type of the cell; no record or scene object is made, which is enough for the
  // fit test.
  void Mark(int x, int z, CellType t) { TileAt(x, z).cellType = t; }
  bool Fits(int size, int x, int z, bool road) {
    structure v;
    v.Xsize = v.Zsize = size;
    const auto& cm = *world_.constructionManager;
    // getSquares works in world units, hence the doubled cell indices. isFitting answers per cell
    // and IsTrue joins these answers into one.
    return cm.IsTrue(cm.isFitting(road, getSquares(v, x * 2, z * 2), size, size));
  }
};

TEST_F(Placement, FitCases) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, CellType>> cells;
    int size, x, z;
    bool road, fits;
  };
  using C = CellType;
  // With the road rule, every cell of one full row or column of the footprint needs a road at its
  // side. For the 2x2 at (10, 10), roads at (9, 10) and (10, 12) touch (10, 10) and (10, 11), a
  // complete column, and it fits. A road at (10, 9) alone touches one cell and it does not. From
  // (31, 31) a 2x2 reaches index 32, which exists; a 3x3 would need 33.
  const Case cases[] = {
      {"1x1 without the road rule, far from roads", {}, 1, 20, 20, false, true},
      {"1x1 with the road rule, no road", {}, 1, 20, 20, true, false},
      {"1x1 with a road at z - 1", {{20, 19, C::Road}}, 1, 20, 20, true, true},
      {"1x1 with a road only at a diagonal", {{21, 21, C::Road}}, 1, 20, 20, true, false},
      {"1x1 on a road", {{20, 20, C::Road}, {20, 19, C::Road}}, 1, 20, 20, true, false},
      {"1x1 on a prop", {{20, 20, C::Props}, {20, 19, C::Road}}, 1, 20, 20, true, false},
      {"2x2 with a road along its south side", {{10, 9, C::Road}, {11, 9, C::Road}}, 2, 10, 10, true, true},
      {"2x2 with roads on two sides of one column", {{9, 10, C::Road}, {10, 12, C::Road}}, 2, 10, 10, true, true},
      {"2x2 with a road touching one cell", {{10, 9, C::Road}}, 2, 10, 10, true, false},
      {"2x2 with one cell taken", {{10, 9, C::Road}, {11, 9, C::Road}, {11, 11, C::Structure}}, 2, 10, 10, true, false},
      {"corner cell, road beyond the edge does not exist", {}, 1, 0, 0, true, false},
      {"edge cell with a road along the edge", {{0, 6, C::Road}}, 1, 0, 7, true, true},
      {"2x2 at the far corner spills into the spare row", {{31, 30, C::Road}}, 2, 31, 31, false, true},
      {"3x3 beyond the spare row never fits", {}, 3, 31, 31, false, false},
  };
  for (const Case& c : cases) {
    for (auto [x, z, t] : c.cells) Mark(x, z, t);
    EXPECT_EQ(Fits(c.size, c.x, c.z, c.road), c.fits) << c.name;
    // The cases share one city, so each takes its marks back before the next one runs.
    for (auto [x, z, t] : c.cells) Mark(x, z, CellType::Empty);
  }
}

TEST_F(Placement, FailingRoadLineMarksEveryCellRed) {
  structure v;
  v.Xsize = v.Zsize = 2;
  Mark(10, 9, CellType::Road);  // touches (10, 10) only
  const auto fit = world_.constructionManager->isFitting(true, getSquares(v, 20, 20), 2, 2);
  // All four cells are free, yet each is marked as failing: a broken road rule belongs to the
  // whole footprint, not to single cells.
  for (bool b : fit.items()) EXPECT_FALSE(b);
}

TEST_F(Placement, CursorEvaluationCentresThePreviewColoursMarkersAndCaches) {
  auto& input = *world_.inputManager;
  auto cell = std::make_shared<engine::ObjectTemplate>("cell");
  // The marker template needs a renderer and a Tint, since the evaluation shows its result through
  // the Tint colour read below.
  cell->Add<engine::MeshRenderer>();
  cell->Add<content::Tint>();
  input.grid = cell;
  input.alfa = 75;
  input.Tur = 1;
  input.Level = 1;
  input.Index = 1;  // the 2x2 house
  input.PlaceObject = engine_->scene().Create("preview").handle();
  Mark(5, 9, CellType::Road);
  Mark(6, 9, CellType::Road);
  input.object().SetPosition({10.5f, 0, 20.5f});
  input.SetGrids(getSquares(world_.structureManager->GetBuilding(1, 1, 1), 10, 20));
  // The name holds the cursor minus the cell's position: 10.5 - 12 and 20.5 - 22 both give -1.5.
  EXPECT_EQ(input.Grids(1, 1)->name, "-1.5,-1.5");
  EXPECT_TRUE(input.checkAvaliable());
  // The preview moves to the centre of the footprint, not to the cursor: (10 + 12) / 2 = 11 and
  // (20 + 22) / 2 = 21.
  EXPECT_EQ(input.PlaceObject->position(), engine::Vec3(11, 0, 21));
  const engine::Color green = input.Grids(0, 0)->GetComponent<content::Tint>()->color();
  EXPECT_EQ(green, engine::Color(0, 1, 0, 75 / 255.f));

  // Nothing changed: the stored answer, nothing recoloured.
  input.Grids(0, 0)->GetComponent<content::Tint>()->SetColor({0, 0, 1, 1});
  EXPECT_TRUE(input.checkAvaliable());
  EXPECT_EQ(input.Grids(0, 0)->GetComponent<content::Tint>()->color(), engine::Color(0, 0, 1, 1));
  // A cell beside the still cursor changes: tested again.
  Mark(5, 9, CellType::Empty);
  // Only (6, 9) is left, which touches one cell of the two in that row, so the road rule fails and
  // even the free cell (0, 0) turns red.
  EXPECT_FALSE(input.checkAvaliable());
  EXPECT_EQ(input.Grids(0, 0)->GetComponent<content::Tint>()->color(),
            engine::Color(1, 0, 0, 75 / 255.f));
}

TEST(Footprint, AveragesCentreTheBuilding) {
  structure v;
  v.Xsize = v.Zsize = 2;
  EXPECT_EQ(OrtalamaAl(v, 10, 20), engine::Vec2(11, 21));
  v.Xsize = 3;
  v.Zsize = 1;
  // Three cells along x at 10, 12 and 14 average 12; a single cell along z stays at 20.
  EXPECT_EQ(OrtalamaAl(v, 10, 20), engine::Vec2(12, 20));
  const Footprint f = getSquares(v, 10, 20);
  EXPECT_EQ(f(2, 0), (GridPos{14, 20}));
  // This overload averages the numbers as given, in cells here: (3 + 3 + 4 + 4) / 4 = 3.5, with no
  // scaling to world units.
  EXPECT_EQ(OrtalamaAl(std::vector<int>{3, 3, 4, 4}, std::vector<int>{4, 5, 4, 5}),
            engine::Vec2(3.5f, 4.5f));
}

}  // namespace
}  // namespace game::testing
