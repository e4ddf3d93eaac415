// The budget panel's lines from the economy's totals and the tax slider.
#include <gtest/gtest.h>

#include "city/city_fixture.h"
#include "engine/scene/scene_object.h"
#include "sim/resource_manager.h"
#include "ui/money_panel_ui.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

using R = ResourceManager;

// Each test writes the static economy totals or the city's figures, then reads the panel's texts
// through panel(), which refreshes them first. The expected strings therefore depend only on what
// was set just before the call. The totals are static and outlive the world, so TearDown clears
// them before the next test.
class BudgetPanel : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
  }
  void TearDown() override {
    R::ResetTotals();
    CityTest::TearDown();
  }
  MoneyPanelUI& panel() {
    world_.moneyPanelUI->Refresh();
    return *world_.moneyPanelUI;
  }
};

TEST_F(BudgetPanel, TheTaxBaseLessUnemploymentAndTheUncollectedPartGivesTheIncome) {
  city().Population = 5;
  city().Office = 4;  // unemployment 0.2
  UIManager::SetVergi(0.1f);
  // Unemployment is a stored total, so it must be worked out after the population and jobs are set
  // and before the panel reads it: (5 - 4) / 5 = 0.2.
  R::CalculateUnemployment();
  const MoneyPanelUI& p = panel();
  EXPECT_EQ(p.TotalIncome->text, "200$");
  EXPECT_EQ(p.UnempEffect->text, "-40.0$");
  // The loss is taken from what unemployment leaves: 200 - 40 = 160, of which 90% goes uncollected
  // at a 10% tax, leaving 16.
  EXPECT_EQ(p.VergiKayip->text, "-144.0$");
  EXPECT_EQ(p.Income->text, "+16$");
  EXPECT_EQ(p.UnempText->text, "20.0%");
  EXPECT_EQ(p.Vergi->text, "10.0% Tax");
  EXPECT_EQ(p.SliderText->text, "10.0% Tax");
}

TEST_F(BudgetPanel, TheBalanceIsAWholeNumberInColourMarkup) {
  R::MoneyIncome = 0;
  R::MoneyExpense = 12.6f;
  EXPECT_EQ(panel().Final->text, "<color=red>-13$</color>");
  EXPECT_EQ(panel().TotalExpense->text, "-12.6$");
  R::MoneyIncome = 20;
  R::MoneyExpense = 0.5f;
  EXPECT_EQ(panel().Final->text, "<color=green>+20$</color>");  // 19.5 rounds up
  R::Happiness = 0.8889f;
  EXPECT_EQ(panel().Happy->text, "88.9%");
}

TEST_F(BudgetPanel, UpkeepLinesSkipHousesAndOffices) {
  for (std::size_t kind = 0; kind < R::ExpensesList.size(); ++kind)
    R::ExpensesList[kind] = float(kind) + 0.5f;
  const MoneyPanelUI& p = panel();
  ASSERT_EQ(p.Texts.size(),
            9u);  // roads, power, water, fire, police, hospitals, parks, garbage, bank
  EXPECT_EQ(p.Texts[0]->text, "-0.5$");
  EXPECT_EQ(p.Texts[1]->text, "-3.5$");
  EXPECT_EQ(p.Texts[5]->text, "-7.5$");
  EXPECT_EQ(p.Texts[8]->text, "-10.5$");

  // A panel with six lines shows the kinds up to the hospitals.
  auto& six = engine_->scene().Create("SixLines").AddComponent<MoneyPanelUI>();
  for (int i = 0; i < 6; ++i) {
    auto& text = engine_->scene().Create("Line", &six.object()).AddComponent<engine::Text>();
    six.Texts.push_back({text.object().handle(), &text});
  }
  six.Refresh();
  EXPECT_EQ(six.Texts[0]->text, "-0.5$");
  EXPECT_EQ(six.Texts[5]->text, "-7.5$");
}

}  // namespace
}  // namespace game::testing
