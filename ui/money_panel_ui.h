// The budget panel's figures: one five-second tick's upkeep by kind, the tax base, what
// unemployment and the tax rate leave uncollected, the tax income and the balance. Rewritten
// every frame while the panel is shown.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class MoneyPanelUI : public engine::Component {
 public:
  // Upkeep lines: roads, power, water, fire stations, police, hospitals, parks, garbage, bank.
  std::vector<engine::Handle<engine::Text>> Texts;
  engine::Handle<engine::Text> TotalExpense, TotalIncome, Income, HappyEffect, Happy, UnempText,
      UnempEffect, Vergi, VergiKayip, Final;
  engine::Handle<engine::Slider> TaxSlider;  // the HUD's tax slider
  engine::Handle<engine::Text> SliderText;

  void Update() override { Refresh(); }
  void Refresh();  // every text from the totals now (HappyEffect is left as it is)
};

}  // namespace game
