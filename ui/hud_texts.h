// What the HUD's texts say, as pure rules over the city's figures: percentages with the sign
// first, money with "$" after it, balances and population changes in colour markup, and
// which of the seven faces the happiness shows.
#pragma once

#include <string>

namespace game {

// "%" and the share x 100 with one decimal, e.g. "%12.5".
std::string PercentFirst(double percent);
// Home: "100%" without housing, else the occupied share of it.
std::string HomeText(int population, int capacity);
// Power or water: "0%" without supply, else demand over supply.
std::string SupplyText(int consumption, int supply);
bool SupplyOverloaded(int consumption, int supply);  // drawn red: demand above supply
// Health, fire, police and happiness: "0%" without housing, else the ratio.
std::string CoverageText(float ratio, int capacity);
// "<color=green>+3.5$</color>" or "<color=red>-3.5$</color>".
std::string BalanceMarkup(float balance);
// "<color=green>+4</color>" or "<color=red>-4</color>".
std::string PopulationChangeMarkup(int change);
// 0 (saddest) to 6, by thresholds 0.15, 0.3, 0.45, 0.55, 0.7, 0.85 compared in double.
int FaceIndex(float happiness);

}  // namespace game
