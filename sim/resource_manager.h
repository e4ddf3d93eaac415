// The city's bookkeeping: supply, upkeep, unemployment, happiness, coverage, population and
// money. The totals are shared statics read by the HUD, panels, elections and events.
#pragma once

#include <array>

#include "city/structure.h"

namespace game {

class AiDirector;

class ResourceManager {
 public:
  static inline float Unemployment = 0, MoneyIncome = 0, MoneyExpense = 0, Happiness = 0,
                      Health = 0, Fire = 0, Police = 0;
  static inline std::array<float, 11> ExpensesList{};  // upkeep of this second by kind

  // What a new game scene starts from.
  static void ResetTotals();

  static void CalculateAll();
  static void CalculateConsumptions();
  static void CalculateExpenses();
  static void CalculateCitizen();
  static void CalculateMoney();
  static void CalculateUnemployment();
  // Every service against every building.
  static void CalculateService();
  // A new service building at cell (x, z) of service index `service`.
  static void CalculateService(int x, int z, int service, const StructurePtr& building,
                               AiDirector* director);
  // A new house or office against the services of index `service`.
  static void CalculateService(const StructurePtr& building, int service);
};

}  // namespace game
