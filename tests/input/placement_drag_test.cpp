// Placing by hand: the preview dragged by pressing on it while the camera stays still, a
// press beside it pans; the fit feedback (markers on the ground, arrows, the lifted misfit,
// the coverage circle) and a cell that changes under a still cursor.
#include <gtest/gtest.h>

#include "content/tint.h"
#include "engine/scene/scene_object.h"
#include "input/input_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class PlacingByHand : public InputTest {
 protected:
  engine::Color ArrowColour(std::size_t i) {
    return input().arrows.at(i)->GetComponent<content::Tint>()->color();
  }
};

TEST_F(PlacingByHand, PressingOnThePreviewDragsItAndTheCameraStaysStill) {
  input().SelectHouse(0);
  input().DragCursorTo(CellCentre(6, 6));
  const Vec3 cameraAt = camera().position();
  Press(ScreenOf(input().PlaceObject->position() + Vec3(0, 1, 0)));
  EXPECT_TRUE(input().move);
  MoveTo(ScreenOf(CellCentre(5, 1)));
  MoveTo(ScreenOf(CellCentre(5, 1)) + Vec2(0, 2));
  EXPECT_EQ(input().object().position(), CellCentre(5, 1));
  EXPECT_EQ(camera().position(), cameraAt);
  Release(ScreenOf(CellCentre(5, 1)));
  EXPECT_FALSE(input().move);
  EXPECT_TRUE(input().lastStatus);
  input().BuildClick();
  EXPECT_EQ(TileAt(5, 1).cellType, CellType::Structure);
}

TEST_F(PlacingByHand, ATapBesideThePreviewOffersNoSecondSelection) {
  input().SelectHouse(0);
  input().DragCursorTo(CellCentre(6, 6));
  Click(ScreenOf(CellCentre(5, 0)));  // a tap on the first road
  EXPECT_EQ(input().Tur, 1);
  EXPECT_FALSE(Open(input().buildPanelIcon));
  EXPECT_FALSE(Open(input().DestroyIcon));
  input().CancelBuildClick();
  EXPECT_TRUE(Open(input().DestroyIcon));
}

TEST_F(PlacingByHand, PressingBesideThePreviewPansTheCamera) {
  input().SelectHouse(0);
  input().DragCursorTo(CellCentre(6, 6));
  const Vec3 cameraAt = camera().position();
  Press(ScreenOf(CellCentre(14, 6)));
  MoveTo(ScreenOf(CellCentre(14, 6)) + Vec2(100, 0));
  Frames(10);
  EXPECT_FALSE(input().move);
  EXPECT_EQ(input().object().position(), CellCentre(6, 6));
  EXPECT_LT(camera().position().x, cameraAt.x);
}

TEST_F(PlacingByHand, TheFitShowsOnMarkersArrowsAndThePreview) {
  EXPECT_EQ(input().object().position(), Vec3(-100, -100, -100));  // parked from the start
  input().SelectHouse(0);
  input().CancelBuildClick();
  input().SelectHouse(0);  // after a cancelled placement the markers still lie on the ground
  input().DragCursorTo(CellCentre(5, 1));
  ASSERT_EQ(input().Grids.items().size(), 1u);
  EXPECT_EQ(input().Grids(0, 0)->position(), CellCentre(5, 1));
  ASSERT_EQ(input().arrows.size(), 4u);
  EXPECT_EQ(ArrowColour(0), engine::Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(input().arrowRect->position().y, 0.1f);
  EXPECT_FLOAT_EQ(input().PlaceObject->position().y, 0);

  input().DragCursorTo(CellCentre(20, 20));
  EXPECT_EQ(ArrowColour(3), engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(input().arrowRect->position().y, 2);
  EXPECT_EQ(input().PlaceObject->position(), Vec3(40, 2, 40));  // the misfit lifts
}

TEST_F(PlacingByHand, DebrisUnderAStillCursorIsNoticed) {
  input().SelectHouse(0);
  input().DragCursorTo(CellCentre(5, 1));
  ASSERT_TRUE(input().lastStatus);
  PutProp(4, 5, 1);
  Frames(1);
  EXPECT_FALSE(input().lastStatus);
  EXPECT_FLOAT_EQ(input().PlaceObject->position().y, 2);
  const int money = city().Money;
  input().BuildClick();
  EXPECT_EQ(city().Money, money);
  EXPECT_EQ(PlayedEffects().back(), 6);
}

TEST_F(PlacingByHand, AServicesCoverageFollowsThePreview) {
  input().SelectFireStation(0);  // reaches 6 cells
  ASSERT_TRUE(Open(input().CircleCanvas));
  input().DragCursorTo(CellCentre(9, 3));
  EXPECT_EQ(input().CircleCanvas->position().x, 18);
  EXPECT_EQ(input().CircleCanvas->position().z, 6);
  EXPECT_EQ(input().CircleCanvas->localScale(), Vec3(24));
  input().CancelBuildClick();
  EXPECT_FALSE(Open(input().CircleCanvas));
}

}  // namespace
}  // namespace game::testing
