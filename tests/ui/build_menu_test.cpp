// The build menu: prices and upkeep lines from the catalogue, their colours, the pages, and
// every card pressing its select handler; the open, close and page commands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "city/structure_manager.h"
#include "engine/platform/files.h"
#include "engine/scene/scene_object.h"
#include "input/command_script.h"
#include "input/input_fixture.h"
#include "ui/build_panel_ui.h"

namespace game::testing {
namespace {

// The tests drive the menu the way a player or a script does, by opening it, choosing a page and
// clicking cards, then read back the texts, colours and the kind and level held by the input.
// Price colours are brought up to date by frames, so a test that changes the money steps a frame
// before it looks. The last test needs no world and checks only the parser's refusals.
const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

class BuildMenu : public InputTest {
 protected:
  BuildPanelUI& menu() { return *world_.buildPanelUI; }
  engine::Button& Card(const std::string& name) {
    engine::SceneObject* card = input().buildPanel.get()->FindDeep(name);
    EXPECT_NE(card, nullptr) << name;
    return *card->GetComponent<engine::Button>();
  }
};

TEST_F(BuildMenu, PricesAndUpkeepComeFromTheCatalogueAndTheUpkeepTable) {
  EXPECT_EQ(menu().HousePrices[0]->text, "1001$");
  EXPECT_EQ(menu().HousePrices[1]->text, "2000$");
  EXPECT_EQ(menu().GovermentPrices[7]->text, "8000$");  // slot 7: the parliament
  EXPECT_EQ(menu().roadPriceText->text, "25$");
  EXPECT_EQ(menu().HouseLength, 2);
  EXPECT_EQ(menu().GovLength, 8);
  // These slots hold no text although GovLength counts eight, so a loop over the government prices
  // has to test each handle before using it.
  for (std::size_t slot : {2u, 3u, 4u}) EXPECT_FALSE(menu().GovermentPrices[slot]) << slot;
  EXPECT_EQ(menu().RoadD->text, "-0.5$/daily");
  EXPECT_EQ(menu().PowerD->text, "-15$/daily");
  EXPECT_EQ(menu().BelediyeD->text, "-100$/daily");
  EXPECT_EQ(menu().Fire1D->text, "-20$/daily");
  EXPECT_EQ(menu().Hospital2D->text, "-100$/daily");
}

TEST_F(BuildMenu, APriceTurnsGreenExactlyWhenTheCityCanPayIt) {
  // The cost is changed after the world is built, and the colour follows the new figure. 999
  // against 1000 is red and 1000 against 1000 is green, so the comparison includes equality.
  world_.structureManager->StructureClasses[1].Leveller[0].cost = 1000;
  input().ShowBuildPanel(true);
  city().Money = 999;
  Frames(1);
  EXPECT_EQ(menu().HousePrices[0]->color, kRed);
  city().Money = 1000;
  Frames(1);
  EXPECT_EQ(menu().HousePrices[0]->color, kGreen);
}

TEST_F(BuildMenu, TheGovernmentPageLeavesTheRoadPriceAsItWas) {
  input().ShowBuildPanel(true);
  Frames(1);
  EXPECT_EQ(menu().roadPriceText->color, kGreen);
  // Which prices are recoloured depends on the open page. With the money gone, the road price
  // keeps its old green on the government and fire pages and turns red only once the police page
  // is shown.
  menu().ShowPage(BuildPanelUI::kGovermentPage);
  city().Money = 0;
  Frames(1);
  EXPECT_EQ(menu().roadPriceText->color, kGreen);
  EXPECT_EQ(menu().GovermentPrices[0]->color, kRed);
  EXPECT_EQ(menu().HousePrices[0]->color, kRed);  // houses and offices every frame
  menu().ShowPage(BuildPanelUI::kFirePage);
  Frames(1);
  EXPECT_EQ(menu().FireStationsPrices[1]->color, kRed);
  EXPECT_EQ(menu().roadPriceText->color, kGreen);
  menu().ShowPage(BuildPanelUI::kPolicePage);
  Frames(1);
  EXPECT_EQ(menu().roadPriceText->color, kRed);
  EXPECT_EQ(menu().PoliceStationsPrices[1]->color, kRed);
}

TEST_F(BuildMenu, EveryCardSelectsItsKindAndLevel) {
  // Enough money for the whole catalogue, so no price can stand in the way of a selection.
  city().Money = 1000000;
  struct Case {
    int page;
    const char* card;
    int kind, level;
  };
  // Page, card name, then the kind and level expected in Tur and Level. Level 0 is the smaller
  // building and 1 the larger one, as with Clinic and Hospital, which share kind 7.
  const Case cases[] = {
      {0, "House", 1, 0},        {0, "Apartments", 1, 1},  {1, "Workshop", 2, 0},
      {1, "Factory", 2, 1},      {2, "Power Plant", 3, 0}, {2, "Water Works", 4, 0},
      {2, "Park", 8, 0},         {2, "Garbage", 9, 0},     {2, "Parliament", 10, 0},
      {3, "Fire Station", 5, 0}, {3, "Fire HQ", 5, 1},     {4, "Police Station", 6, 0},
      {4, "Police HQ", 6, 1},    {5, "Clinic", 7, 0},      {5, "Hospital", 7, 1},
      {0, "Road", 0, 0},
  };
  for (const Case& c : cases) {
    input().ShowBuildPanel(true);
    // The page is chosen after opening, because a reopened menu goes back to its first page.
    menu().ShowPage(c.page);
    Card(c.card).Click();
    EXPECT_EQ(input().Tur, c.kind) << c.card;
    EXPECT_EQ(input().Level, c.level) << c.card;
    // Drops the selection so that the next card starts with no building in hand.
    input().CancelBuildClick();
  }
}

TEST_F(BuildMenu, AClosedMenuReopensOnItsFirstPage) {
  input().ShowBuildPanel(true);
  Card("FireTab").Click();
  EXPECT_EQ(menu().page(), BuildPanelUI::kFirePage);
  EXPECT_TRUE(menu().FireStationsPanel.get()->activeInHierarchy());
  EXPECT_FALSE(menu().HousesPanel.get()->activeInHierarchy());
  input().ShowBuildPanel(false);
  // A frame passes while the menu is closed, so the reset is seen across a real close and not just
  // two calls in a row.
  Frames(1);
  input().ShowBuildPanel(true);
  EXPECT_EQ(menu().page(), BuildPanelUI::kHousesPage);
  EXPECT_TRUE(menu().HousesPanel.get()->activeInHierarchy());
  EXPECT_TRUE(input().buildPanel.get()->Find("Frame")->activeSelf());
}

TEST_F(BuildMenu, OpenPageAndCloseCommandsPressTheButtons) {
  const auto state = dir_ / "state.json";
  RunScript("open build\npage 3\ndump " + state.string() + "\n");
  // If the dump was not written, the text "null" parses to an empty JSON value, and the checks
  // below fail instead of the parser throwing.
  auto dump = nlohmann::json::parse(engine::ReadFile(state).value_or("null"));
  EXPECT_EQ(dump["hud"]["page"], 3);
  EXPECT_NE(std::find(dump["panels"].begin(), dump["panels"].end(), "BuildPanel"),
            dump["panels"].end());
  EXPECT_NE(std::find(dump["texts"].begin(), dump["texts"].end(), "-100$/daily"),
            dump["texts"].end());  // the fire headquarters' upkeep
  RunScript("close\n");
  EXPECT_FALSE(Open(input().buildPanel));
  EXPECT_TRUE(Open(input().buildPanelIcon));

  RunScript("open budget\n");  // no parliament yet: refused with its sound
  EXPECT_FALSE(Open(input().MoneyPanel));
  EXPECT_EQ(PlayedEffects().back(), 6);
  // The Bank flag alone decides whether the budget opens: the same command was refused a moment
  // ago and now succeeds.
  city().Bank = true;
  RunScript("open budget\n");
  EXPECT_TRUE(Open(input().MoneyPanel));
  RunScript("close\n");
  EXPECT_FALSE(Open(input().MoneyPanel));
}

TEST(PanelCommandParsing, UnknownPanelsAndPagesAreParseErrors) {
  // Pages run from 0 to 5, so 6 and -1 are the nearest values outside. The other scripts lack an
  // argument, have one too many or use an unknown word.
  for (const char* bad : {"open\n", "open shop\n", "open build budget\n", "close now\n", "page\n",
                          "page 6\n", "page -1\n", "walkers\n", "cars maybe\n"}) {
    std::string error;
    EXPECT_FALSE(ParseCommandScript(bad, error)) << bad;
    // rfind with position 0 matches only at the very start, so this checks that the message begins
    // with the line number.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
  std::string error;
  EXPECT_TRUE(ParseCommandScript("open build\nopen budget\nclose\npage 0\npage 5\n", error))
      << error;
}

}  // namespace
}  // namespace game::testing
