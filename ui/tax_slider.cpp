// The tax slider in the HUD area.
#include "ui/tax_slider.h"

#include <fmt/format.h>

#include <cmath>

#include "city/data_manager.h"
#include "content/sim_tuning.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

// Builds the tax panel, a label over a slider whose value is a fraction, so 0.07 reads "Tax 7%". A
// change rewrites the label and the player's record, and the slider is handed to the UIManager,
// which then reads the current rate from it.
std::string TaxLabel(float v) { return fmt::format("Tax {}%", int(std::lround(v * 100))); }

}  // namespace

engine::SceneObject& BuildTaxSlider(engine::Engine& e, UIManager& ui) {
  engine::SceneObject& panel = e.scene().Create("TaxPanel");
  panel.AddComponent<engine::UiRect>().Anchor({0.5f, 1}, {0.5f, 1}, {0, -16}, {250, 64});

  engine::SceneObject& label = e.scene().Create("TaxText", &panel);
  label.AddComponent<engine::UiRect>().Anchor({0, 1}, {0, 1}, {14, -4}, {220, 26});
  auto& text = label.AddComponent<engine::Text>();
  text.fontSize = 20;

  engine::SceneObject& bar = e.scene().Create("TaxSlider", &panel);
  bar.AddComponent<engine::UiRect>().Anchor({0.5f, 0}, {0.5f, 0}, {0, 10}, {222, 22});
  auto& slider = bar.AddComponent<engine::Slider>();
  // The range has to be in place before SetValue below, which clamps to it.
  slider.minValue = content::kTaxMin;
  slider.maxValue = content::kTaxMax;
  slider.fillColor = {0.95f, 0.7f, 0.2f, 1};

  engine::Handle<engine::Text> textHandle(label.handle(), &text);
  slider.onValueChanged.push_back([textHandle](float v) {
    if (textHandle) textHandle->text = TaxLabel(v);
    if (DataManager::PLAYER) DataManager::PLAYER->TaxRate = v;  // the saved rate follows
  });
  // Read before VergiSlider is assigned; afterwards GetVergi could return this new slider's own
  // value instead of the rate to carry over.
  slider.SetValue(UIManager::GetVergi());
  // Written directly too, so the label is right even if SetValue reports no change, and it shows
  // the clamped value.
  text.text = TaxLabel(slider.value());
  ui.VergiSlider = {bar.handle(), &slider};
  return panel;
}

}  // namespace game
