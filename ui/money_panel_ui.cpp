// The budget panel's figures.
#include "ui/money_panel_ui.h"

#include <cmath>
#include <string>

#include "city/data_manager.h"
#include "sim/resource_manager.h"
#include "ui/number_texts.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

// Turns the simulation's current totals into the panel's texts. Refresh reads ResourceManager, the
// population and the tax rate, and passes each figure through Write, which skips labels that are
// not wired. It keeps no state between calls.
void Write(const engine::Handle<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace

void MoneyPanelUI::Refresh() {
  using R = ResourceManager;
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    const std::size_t kind = i == 0 ? 0 : i + 2;  // houses and offices cost nothing
    if (kind < R::ExpensesList.size()) Write(Texts[i], "-" + Fixed1(R::ExpensesList[kind]) + "$");
  }
  Write(TotalExpense, "-" + ShortestFloat(R::MoneyExpense) + "$");
  const int population = DataManager::PLAYER ? DataManager::PLAYER->Population : 0;
  const float g = float(population * 40), u = R::Unemployment;
  const float t = TaxSlider ? TaxSlider->value() : UIManager::GetVergi();
  const std::string rate = Fixed1(t * 100) + "% Tax";
  Write(Vergi, rate);
  Write(SliderText, rate);
  // Population 100 gives g = 4000; with u = 0.1 and t = 0.2, 3600 is taxable and 2880 stays
  // uncollected.
  Write(VergiKayip, "-" + Fixed1((g - u * g) * (1 - t)) + "$");
  Write(UnempEffect, "-" + Fixed1(u * g) + "$");
  Write(TotalIncome, ShortestFloat(g) + "$");
  Write(UnempText, Fixed1(u * 100) + "%");
  Write(Happy, Fixed1(R::Happiness * 100) + "%");
  Write(Income, "+" + ShortestFloat(R::MoneyIncome) + "$");
  const float d = R::MoneyIncome - R::MoneyExpense;
  Write(Final, std::string("<color=") + (d >= 0 ? "green>+" : "red>-") + Grouped(std::fabs(d)) +
                   "$</color>");
}

}  // namespace game
