// The HUD's text rules.
#include "ui/hud_texts.h"

#include <cmath>
#include <cstdlib>

#include "ui/number_texts.h"

namespace game {

// Stateless rules that turn figures into HUD strings, settling a missing capacity or supply before
// any division.
std::string PercentFirst(double percent) { return "%" + Fixed1(percent); }

std::string HomeText(int population, int capacity) {
  if (capacity <= 0) return "100%";
  return PercentFirst(float(population * 100) / float(capacity));
}

std::string SupplyText(int consumption, int supply) {
  if (supply <= 0) return "0%";
  return PercentFirst(float(consumption * 100) / float(supply));
}

// Compares the unrounded share, so exactly 100 percent is not overloaded.
bool SupplyOverloaded(int consumption, int supply) {
  return supply > 0 && float(consumption * 100) / float(supply) > 100;
}

std::string CoverageText(float ratio, int capacity) {
  if (capacity <= 0) return "0%";
  return PercentFirst(ratio * 100);
}

std::string BalanceMarkup(float balance) {
  // The sign is written here and Fixed1 gets the magnitude; zero counts as a gain.
  return std::string("<color=") + (balance >= 0 ? "green>+" : "red>-") +
         Fixed1(std::fabs(balance)) + "$</color>";
}

std::string PopulationChangeMarkup(int change) {
  return std::string("<color=") + (change < 0 ? "red>-" : "green>+") +
         std::to_string(std::abs(change)) + "</color>";
}

// The float 0.7f widens to slightly less than 0.7, so it stays at face 4. Testing face < 6 first
// keeps the index inside the table.
int FaceIndex(float happiness) {
  const double h = happiness;
  constexpr double kBelow[] = {0.15, 0.3, 0.45, 0.55, 0.7, 0.85};
  int face = 0;
  while (face < 6 && h >= kBelow[face]) ++face;
  return face;
}

}  // namespace game
