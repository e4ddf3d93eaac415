// The status panel of the running term.
#include "sim/elections_panel.h"

#include <fmt/format.h>

#include "city/data_manager.h"
#include "engine/platform/number_format.h"

namespace game {

// Copies the city's vote share and days left into the panel's widgets on each update. The share is
// a fraction that is scaled only for the text: 0.634 reads 63.4, while the bar takes 0.634 as it
// is.
std::string VoteShareText(float oyOrani) { return engine::FormatNumber(oyOrani * 100, 1); }

void ElectionsPanel::Update() {
  if (!DataManager::PLAYER) return;
  const Player& city = *DataManager::PLAYER;
  if (oyOraniText) oyOraniText->text = VoteShareText(city.OyOrani) + "%";
  if (stats) stats->fillAmount = city.OyOrani;
  if (daysLeft) daysLeft->text = fmt::format("{} DAYS LEFT", city.DaysLeft);
}

}  // namespace game
