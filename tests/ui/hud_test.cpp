// The HUD's texts, colours, face, day progress, bank icon and switches, on the city world.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>

#include "city/city_fixture.h"
#include "engine/platform/locale.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/color_markup.h"
#include "input/command_script.h"
#include "sim/resource_manager.h"
#include "traffic/ai_director.h"
#include "ui/hud_texts.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

using R = ResourceManager;

// The tests set the city's figures and the static totals, then read the HUD either at once through
// Refreshed(), which calls SetTexts() itself, or after stepping frames when the timing is what
// matters. Colours are checked beside the texts because the two are decided from the same ratios.
// SetUp starts a fresh city and TearDown clears the totals, which would otherwise leak into later
// tests. The German fixture repeats the setup under another locale.
const engine::Color kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

class Hud : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
  }
  void TearDown() override {
    R::ResetTotals();
    CityTest::TearDown();
  }
  UIManager& hud() { return *world_.uiManager; }
  // Sets the figures and refreshes the texts at once (as the quarter-second timer does).
  const std::string& Refreshed(const engine::Handle<engine::Text>& text) {
    hud().SetTexts();
    return text->text;
  }
};

TEST_F(Hud, WithoutHousesHomeIsFullAndTheRatiosReadZero) {
  city().Capacity = 0;
  // The ratios are full on purpose: with a capacity of 0 they must still read 0%, so the zero
  // comes from the lack of houses and not from the values.
  R::Health = R::Fire = R::Police = R::Happiness = 1;
  EXPECT_EQ(Refreshed(hud().Home), "100%");
  for (const auto* text : {&hud().Health, &hud().Fire, &hud().Police, &hud().happyText})
    EXPECT_EQ((*text)->text, "0%");
  city().Capacity = 8;
  city().Population = 3;
  R::Health = 0.5f;
  // 3 citizens in 8 places is 37.5%. Computed ratios carry the percent sign in front, while the
  // fixed texts 100% and 0% carry it behind.
  EXPECT_EQ(Refreshed(hud().Home), "%37.5");
  EXPECT_EQ(hud().Health->text, "%50.0");
}

TEST_F(Hud, SupplyAboveDemandIsWhiteAndAnOverloadRed) {
  struct Case {
    int supply, demand;
    const char* text;
    engine::Color color;
  };
  // Demand over supply: 12 / 10 is 120% and red, exactly 100% is still white, and a supply of 0
  // reads 0% in white with no division.
  for (const Case& c :
       {Case{10, 12, "%120.0", kRed}, Case{10, 10, "%100.0", kWhite}, Case{0, 12, "0%", kWhite}}) {
    city().Power = city().Water = c.supply;
    R::PowerConsumption = R::WaterConsumption = c.demand;
    EXPECT_EQ(Refreshed(hud().Power), c.text);
    EXPECT_EQ(hud().Power->color, c.color) << c.text;
    EXPECT_EQ(hud().Water->text, c.text);
    EXPECT_EQ(hud().Water->color, c.color) << c.text;
  }
}

TEST_F(Hud, BalanceAndPopulationChangeAreColourMarkupDrawnInColour) {
  R::MoneyIncome = 1;
  R::MoneyExpense = 4.5f;
  EXPECT_EQ(Refreshed(hud().MoneyIncome), "<color=red>-3.5$</color>");
  R::MoneyExpense = 1;
  // Zero counts as a gain: it takes the plus sign and the green colour, for the balance and the
  // population alike.
  EXPECT_EQ(Refreshed(hud().MoneyIncome), "<color=green>+0.0$</color>");
  R::ChangeOnPopulation = -4;
  EXPECT_EQ(Refreshed(hud().PopulationIncome), "<color=red>-4</color>");
  R::ChangeOnPopulation = 0;
  EXPECT_EQ(Refreshed(hud().PopulationIncome), "<color=green>+0</color>");
  // The widget draws the markup as coloured text, not as tags.
  const auto runs = engine::ParseColorMarkup(hud().PopulationIncome->text, kWhite);
  // The whole text lies inside one colour tag, so parsing gives a single run with the tags
  // removed.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "+0");
  EXPECT_GT(runs[0].color.g, runs[0].color.r);
}

TEST_F(Hud, MoneyPopulationUnemploymentAndName) {
  city().Money = 15000;
  city().Population = 42;
  R::Unemployment = 1.25f;  // more citizens than jobs can leave the share above 1 for a tick
  engine_->settings().Set("PlayerID", "1234");
  EXPECT_EQ(Refreshed(hud().Money), "15000$");
  EXPECT_EQ(hud().PopulationText->text, "42");
  EXPECT_EQ(hud().issizOrani->text, "%125.0");
  EXPECT_EQ(hud().issizOrani->color, kRed);
  EXPECT_EQ(hud().UsernameText->text, "Player1234");
  // Only a share above 1 is red; exactly 1 goes back to white.
  R::Unemployment = 1;
  EXPECT_EQ(Refreshed(hud().issizOrani), "%100.0");
  EXPECT_EQ(hud().issizOrani->color, kWhite);
}

TEST_F(Hud, TheFaceFollowsHappinessWithItsThresholds) {
  struct Case {
    float happiness;
    int face;
  };
  // The first threshold is pinned from both sides: 0.1499 still gives face 0 and 0.15 gives face
  // 1, so the lower bound belongs to the higher face. The sprites need an entry for each index
  // from 0 to 6.
  for (const Case c : {Case{0, 0}, Case{0.1499f, 0}, Case{0.15f, 1}, Case{0.3f, 2}, Case{0.5f, 3},
                       Case{0.55f, 4}, Case{0.8f, 5}, Case{0.85f, 6}, Case{1, 6}}) {
    R::Happiness = c.happiness;
    hud().SetTexts();
    EXPECT_EQ(FaceIndex(c.happiness), c.face) << c.happiness;
    EXPECT_EQ(hud().emoji->sprite, hud().emojis.at(std::size_t(c.face))) << c.happiness;
  }
}

TEST_F(Hud, TextsRefreshFourTimesASecondAndCopyTheSliderIntoTheTaxRate) {
  UIManager::SetVergi(0.2f);
  // Starts at zero so that the 0.2 found later can only have come from the slider. SetTexts() is
  // not called here, so the HUD's own timer must do the work.
  city().TaxRate = 0;
  city().Money = 777;
  Frames(16);  // a quarter of a second
  EXPECT_FLOAT_EQ(city().TaxRate, 0.2f);
  EXPECT_EQ(hud().Money->text, "777$");
}

TEST_F(Hud, TheDayFillRunsFromDaybreakToTheNext) {
  // A day lasts 100 seconds, so 25 is a quarter of it. The tolerance leaves room for the time the
  // frame itself adds.
  city().NormalTimer = 25;
  Frames(1);
  EXPECT_NEAR(hud().ElectionFill->fillAmount, 0.25f, 0.01f);
}

TEST_F(Hud, TheBankIconHidesWithinASecondOfTheFirstBankAndReturnsWhenItIsLost) {
  engine::SceneObject& icon = *hud().buildBankIcon.get();
  EXPECT_TRUE(icon.activeSelf());
  Frames(60);
  EXPECT_TRUE(icon.activeSelf());  // no bank, and the flag never changed
  city().Bank = true;
  Frames(60);
  EXPECT_FALSE(icon.activeSelf());
  city().Bank = false;  // burnt down
  Frames(60);
  EXPECT_TRUE(icon.activeSelf());
}

TEST_F(Hud, TheSwitchesFlipTheirFlagAndTheDirectors) {
  AiDirector& director = *world_.aiDirector;
  hud().pedestrianButton->Click();
  EXPECT_FALSE(hud().isSpawnPedestrian);
  EXPECT_FALSE(director.isSpawnPedestrian);
  EXPECT_FALSE(director.PedestrianParent->activeSelf());
  // Calling the handler directly undoes the click, so it flips the flag and passes the new value
  // on to the director.
  hud().SetPedestrians();
  EXPECT_TRUE(director.isSpawnPedestrian);
  EXPECT_TRUE(director.PedestrianParent->activeSelf());

  std::string error;
  // The second "cars off" tells setting from flipping: a command that merely pressed the switch
  // would turn the cars on again.
  auto commands = ParseCommandScript("cars off\ncars off\nwalkers off\n", error);
  ASSERT_TRUE(commands) << error;
  auto& runner = engine_->scene().Create("Script").AddComponent<CommandScriptRunner>();
  runner.commands = *commands;
  // The runner needs both its commands and the world before the next frame, in which it gets
  // through all three lines.
  runner.world = world_;
  Frames(1);
  EXPECT_FALSE(hud().isSpawnCar);  // off twice stays off
  EXPECT_FALSE(hud().isSpawnPedestrian);
}

// Under German regional settings: grouping with dots, a decimal comma.
class GermanHud : public Hud {
 protected:
  void SetUp() override {
    try {
      // The constructor throws when the system lacks this locale, and the test is then skipped
      // before the environment is touched.
      std::locale{"de_DE.UTF-8"};
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    Hud::SetUp();
    // Copied into a string, since a later setenv may invalidate the pointer. An empty optional
    // means the variable was not set at all, which TearDown restores with unsetenv.
    if (const char* value = std::getenv("LC_ALL")) saved_ = value;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    engine::InitLocale();
  }
  void TearDown() override {
    setenv("LC_ALL", "C", 1);
    // The locale is read again while LC_ALL is still C, so later tests format in the plain way
    // whatever value is put back below.
    engine::InitLocale();
    if (saved_)
      setenv("LC_ALL", saved_->c_str(), 1);
    else
      unsetenv("LC_ALL");
    Hud::TearDown();
  }
  std::optional<std::string> saved_;
};

TEST_F(GermanHud, MoneyIsGroupedWithDotsAndRatiosTakeADecimalComma) {
  city().Money = 15000;
  // The ratios read 0% in a city without capacity, so some is needed before Health can show 12,5.
  city().Capacity = 10;
  R::Health = 0.125f;
  R::MoneyExpense = 3.5f;
  EXPECT_EQ(Refreshed(hud().Money), "15.000$");
  EXPECT_EQ(hud().Health->text, "%12,5");
  EXPECT_EQ(hud().MoneyIncome->text, "<color=red>-3,5$</color>");
}

}  // namespace
}  // namespace game::testing
