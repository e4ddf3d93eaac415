// Build mode: the modes and their buttons, confirming with the price and fit checks, roads
// laid cell after cell, the cursor's cell snapping and the screen-centre start.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "input/input_fixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class BuildMode : public InputTest {};

TEST_F(BuildMode, ModesFollowTheButtons) {
  city().Money = 1000;
  input().SelectHouse(0);  // 1001
  EXPECT_EQ(input().Tur, -1);
  EXPECT_EQ(PlayedEffects(), std::vector<int>{6});

  city().Money = 1001;
  input().SelectHouse(0);
  EXPECT_EQ(std::tuple(input().Tur, input().Level, input().Index), std::tuple(1, 0, 0));
  EXPECT_TRUE(Open(input().DecisionPanel));
  EXPECT_FALSE(Open(input().buildPanel));
  EXPECT_FALSE(Open(input().DestroyIcon));
  EXPECT_FALSE(Open(input().buildPanelIcon));

  input().DragCursorTo(CellCentre(20, 20));  // no road beside
  input().BuildClick();
  EXPECT_EQ(input().Tur, 1);
  EXPECT_EQ(city().Money, 1001);
  EXPECT_EQ(PlayedEffects(), (std::vector<int>{6, 6}));

  input().DragCursorTo(CellCentre(5, 1));  // the first road at (5, 0) lies beside
  input().BuildClick();
  EXPECT_EQ(input().Tur, -1);
  EXPECT_EQ(city().Money, 0);  // exactly affordable
  EXPECT_EQ(city().Constructions.size(), 1u);
  EXPECT_EQ(TileAt(5, 1).cellType, CellType::Structure);
  EXPECT_FALSE(Open(input().DecisionPanel));
  EXPECT_TRUE(Open(input().buildPanel));  // the menu opens again
  EXPECT_EQ(input().object().position(), Vec3(-100, -100, -100));

  input().DestroyClick(true);
  EXPECT_EQ(input().Tur, InputManager::kDestroyMode);
  EXPECT_FALSE(Open(input().buildPanel));
  EXPECT_FALSE(Open(input().DestroyIcon));
  EXPECT_TRUE(Open(input().CancelDestroyIcon));
  input().DestroyClick(false);
  input().CancelDestroyClick();
  EXPECT_EQ(input().Tur, -1);
  EXPECT_TRUE(Open(input().DestroyIcon));
  EXPECT_FALSE(Open(input().CancelDestroyIcon));

  input().DestroyClick(true);
  input().ShowBuildPanel(true);  // the menu opened from destroy mode ends it with its banner
  EXPECT_EQ(input().Tur, -1);
  EXPECT_FALSE(Open(input().CancelDestroyIcon));
  input().ShowBuildPanel(false);

  city().Money = 5000;
  input().SelectHouse(0);
  input().CancelBuildClick();
  EXPECT_EQ(input().Tur, -1);
  EXPECT_EQ(city().Money, 5000);
}

TEST_F(BuildMode, RoadsAreLaidCellAfterCell) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> roads;  // besides the first road at (5, 0)
    int x, z;                                // the cell laid
    Vec3 next;                               // the cursor after it, world units
  };
  const Case cases[] = {
      {"away from the road at x - 1", {}, 6, 0, {14, 0, 0}},
      {"no road beside at the far edge turns back", {}, 31, 10, {60, 0, 20}},
      {"no road beside moves on along +x", {}, 5, 10, {12, 0, 20}},
      {"away from z + 1 at the lower edge stays on the map", {{8, 1}}, 8, 0, {16, 0, 0}},
  };
  for (const Case& c : cases) {
    for (auto [x, z] : c.roads) LayRoad(x, z);
    input().SelectRoad();
    input().DragCursorTo(CellCentre(c.x, c.z));
    const int money = city().Money;
    input().BuildClick();
    EXPECT_EQ(TileAt(c.x, c.z).cellType, CellType::Road) << c.name;
    EXPECT_EQ(city().Money, money - 25) << c.name;
    EXPECT_EQ(input().Tur, 0) << c.name;  // still laying roads
    EXPECT_EQ(input().object().position(), c.next) << c.name;
    input().CancelBuildClick();
  }
}

TEST_F(BuildMode, AConfirmOnACellJustLaidIsRefused) {
  // The cursor is clamped back onto the road just laid: the second confirm must not lay a
  // second road there (charged again, a duplicate record).
  LayRoad(8, 1);
  input().SelectRoad();
  input().DragCursorTo(CellCentre(8, 0));
  input().BuildClick();
  ASSERT_EQ(input().object().position(), Vec3(16, 0, 0));
  const int money = city().Money;
  const auto records = city().Structures.size();
  input().BuildClick();
  EXPECT_EQ(city().Money, money);
  EXPECT_EQ(city().Structures.size(), records);
  EXPECT_EQ(PlayedEffects().back(), 6);
}

TEST_F(BuildMode, RaycastSnapsToCellCentres) {
  const std::pair<float, int> cases[] = {{2.5f, 2},   {2.6f, 4},  {3.5f, 4}, {0.5f, 0},
                                         {0.6f, 2},   {-0.4f, 0}, {-3.f, 0}, {10.2f, 10},
                                         {19.6f, 20}, {62.4f, 62}};
  for (auto [world, snapped] : cases)
    EXPECT_EQ(InputManager::SnapToCellCentre(world), snapped) << world;
  // Through the real ray: the pointer over world (2.6, 0, 9.4) gives the cell centre (4, 10).
  events().MovePointer(ScreenOf({2.6f, 0, 9.4f}));
  EXPECT_EQ(input().Raycast(true), (GridPos3{4, 0, 10}));
}

TEST_F(BuildMode, SelectionStartsAtTheGroundUnderTheScreenCentre) {
  camera().SetPosition({10.2f, 30, 19.6f});
  camera().SetLocalEulerAngles({90, 0, 0});  // straight down at (10.2, 0, 19.6)
  input().SelectGoverment(10);               // the 2x2 parliament
  EXPECT_EQ(input().object().position(), Vec3(11, 0, 21));
  input().CancelBuildClick();
  input().SelectHouse(0);  // 1x1
  EXPECT_EQ(input().object().position(), Vec3(10, 0, 20));
}

}  // namespace
}  // namespace game::testing
