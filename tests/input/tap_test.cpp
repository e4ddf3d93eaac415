// Taps: the threshold, and what a tap opens or does on houses, offices, services, props and
// debris, in destroy mode and on empty ground; the budget panel without a bank.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "input/input_fixture.h"
#include "sim/resource_manager.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Taps on cells and compares the panels, texts, sounds and money that follow. Buildings and props
// are set up through the fixture, then TapCell turns a cell into a screen point and gives it
// straight to the input manager; the threshold test alone plays a real press, move and release.
// Panel contents depend on the city's figures at the moment of the tap, so tests set those first.
// Sounds are checked by number, the latest being last in the list.
class Taps : public InputTest {
 protected:
  void TapCell(int x, int z) { input().Tap(ScreenOf(CellCentre(x, z))); }
  std::string HeadCount() { return input().kisiSayisi->text; }
  float FloorBar() { return input().level->fillAmount; }
};

TEST_F(Taps, AReleaseCloserThanThreePercentOfTheScreenIsATap) {
  Finished(1, 1, 1, 10, 10);  // a 2x2 house around world (21, 21)
  // The anchor cell (10, 10) has its centre at 20 and the next cell at 22, so the middle of the
  // house is at 21.
  const Vec2 centre = ScreenOf({21, 0, 21});
  const std::pair<float, bool> cases[] = {{0.029f, true}, {0.03f, false}};
  for (auto [share, tap] : cases) {
    // The movement is centred on the house so that both ends stay close to its middle. Of 1280
    // pixels, a share of 0.029 is about 37 and still a tap, while 0.03 is 38.4 and already a drag.
    const Vec2 half{share * 1280 / 2, 0};
    Press(centre - half);
    MoveTo(centre + half);
    Release(centre + half);
    EXPECT_EQ(Open(input().PanelTransform), tap) << share;
    // Closes the panel so that the second case cannot pass or fail on what the first one opened.
    input().ShowInfoPanel(false);
  }
}

TEST_F(Taps, AHouseShowsItsResidentsAndFloors) {
  const StructurePtr house = Finished(1, 0, 0, 8, 8);  // 10 a floor
  house->KatSayisi = 1;
  // The house shows its share of the whole population: 60 of 80 places are taken, and three
  // quarters of its own 20 places, two floors of 10, are 15.
  city().Capacity = 80;
  city().Population = 60;
  TapCell(8, 8);
  ASSERT_TRUE(Open(input().PanelTransform));
  EXPECT_EQ(input().info->text, "House");
  EXPECT_EQ(HeadCount(), "15/20");
  // The bar is KatSayisi divided by 4, so 1 gives a quarter and 4, in the office test, fills it.
  EXPECT_FLOAT_EQ(FloorBar(), 0.25f);
  EXPECT_EQ(input().strx, house);
  EXPECT_EQ(input().PanelTransform->position(), Vec3(16, 3, 16));  // height 1 x (1 + 2)
  EXPECT_FALSE(Open(input().CircleCanvas));
  EXPECT_EQ(PlayedEffects().back(), 7);
}

TEST_F(Taps, AnOfficeShowsItsWorkers) {
  Finished(2, 1, 1, 14, 8)->KatSayisi = 4;  // 8 a floor, 40 in all
  // A quarter of the workforce is missing, so 30 of the 40 jobs are filled. The value is static
  // and TearDown resets it.
  ResourceManager::Unemployment = 0.25f;
  TapCell(14, 8);
  EXPECT_EQ(input().info->text, "Manufacturer");
  EXPECT_EQ(HeadCount(), "30/40");
  EXPECT_FLOAT_EQ(FloorBar(), 1);
}

TEST_F(Taps, AServiceShowsItsCoverageAndNoHeadCount) {
  Finished(7, 0, 0, 8, 14);  // a hospital reaching 6 cells
  TapCell(8, 14);
  ASSERT_TRUE(Open(input().CircleCanvas));
  // The scale is a diameter in world units: 6 cells of 2 units, doubled, make 24.
  EXPECT_EQ(input().CircleCanvas->localScale(), Vec3(24));
  EXPECT_EQ(input().CircleCanvas->position().x, 16);
  EXPECT_EQ(input().CircleCanvas->position().z, 28);
  EXPECT_EQ(input().info->text, "Hospital");
  // A service has no residents or workers, so the text is emptied and the bar drops to zero.
  EXPECT_EQ(HeadCount(), "");
  EXPECT_FLOAT_EQ(FloorBar(), 0);

  TapCell(20, 20);  // empty ground closes everything
  EXPECT_FALSE(Open(input().CircleCanvas));
  EXPECT_FALSE(Open(input().PanelTransform));
  EXPECT_EQ(input().CircleCanvas->localScale(), Vec3(1));
}

TEST_F(Taps, PropsOpenThePropPanelWithTheirPrice) {
  PutProp(4, 12, 12);  // debris, 50 to clear
  PutProp(1, 16, 12);
  TapCell(12, 12);
  EXPECT_TRUE(Open(input().PropPanel));
  EXPECT_EQ(input().TouchedPos, (GridPos3{12, 0, 12}));
  EXPECT_EQ(input().PropPanelText->text, "50$");
  EXPECT_EQ(input().PropPanelText->color, engine::Color(0, 1, 0, 1));
  TapCell(16, 12);
  // The whole list is compared, so an extra sound would fail too: 4 for the debris, then 3 for the
  // other prop.
  EXPECT_EQ(PlayedEffects(), (std::vector<int>{4, 3}));

  // Money equal to the price: shown red, yet paid.
  city().Money = 20;  // kind 1 costs 20
  // The prop is tapped again because the colour is chosen when the panel opens, from the balance
  // at that time.
  TapCell(16, 12);
  EXPECT_EQ(input().PropPanelText->color, engine::Color(1, 0, 0, 1));
  input().RemovePropClick();
  EXPECT_EQ(city().Money, 0);
  EXPECT_EQ(TileAt(16, 12).cellType, CellType::Empty);
  EXPECT_FALSE(Open(input().PropPanel));
  // Sets the remembered cell directly, as RemovePropClick acts on TouchedPos and not on a new tap.
  input().TouchedPos = {12, 0, 12};
  input().RemovePropClick();  // 50 with nothing left
  EXPECT_EQ(TileAt(12, 12).cellType, CellType::Props);
  EXPECT_EQ(PlayedEffects().back(), 6);
}

TEST_F(Taps, DestroyModeDemolishesRoadsAndBuildingsButNotProps) {
  Finished(1, 0, 0, 5, 1);
  PutProp(1, 9, 9);
  input().DestroyClick(true);
  // Even in destroy mode a prop opens its panel and stays in place until the button there is
  // clicked.
  TapCell(9, 9);
  EXPECT_TRUE(Open(input().PropPanel));
  EXPECT_EQ(TileAt(9, 9).cellType, CellType::Props);
  TapCell(5, 1);
  TapCell(5, 0);
  EXPECT_EQ(TileAt(5, 1).cellType, CellType::Empty);
  EXPECT_EQ(TileAt(5, 0).cellType, CellType::Empty);
  // Demolishing does not end the mode, so several buildings can be taken in a row.
  EXPECT_EQ(input().Tur, InputManager::kDestroyMode);
  EXPECT_FALSE(Open(input().PropPanel));
}

TEST_F(Taps, TheInformationPanelsDemolishButtonTakesTheBuildingOnce) {
  Finished(1, 0, 0, 5, 1);
  TapCell(5, 1);
  const int money = city().Money;
  input().InfoPanelDestroyClick();
  // The second click finds the building gone and must not refund again.
  input().InfoPanelDestroyClick();
  EXPECT_EQ(TileAt(5, 1).cellType, CellType::Empty);
  // A quarter of the price comes back in whole numbers: 1001 / 4 is 250.
  EXPECT_EQ(city().Money, money + 1001 / 4);
  EXPECT_FALSE(Open(input().PanelTransform));
}

TEST_F(Taps, TheBudgetPanelNeedsABank) {
  input().ShowMoneyPanel(true);
  EXPECT_FALSE(Open(input().MoneyPanel));
  // Effect 6 is the sound of a refusal, and here it is the only one played.
  EXPECT_EQ(PlayedEffects(), std::vector<int>{6});
  city().Bank = true;
  input().ShowMoneyPanel(true);
  EXPECT_TRUE(Open(input().MoneyPanel));
  EXPECT_EQ(PlayedEffects().back(), 7);
}

}  // namespace
}  // namespace game::testing
