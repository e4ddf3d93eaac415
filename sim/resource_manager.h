// The city's bookkeeping: supply, upkeep, unemployment, happiness, coverage, population and
// money, and the service links of every building. The totals are shared statics read by the
// HUD, panels, elections and events; every pass works on DataManager::PLAYER.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "city/structure.h"

namespace game {

class AiDirector;

class ResourceManager {
 public:
  // Recomputed by the one-second pass.
  static inline std::int32_t WaterConsumption = 0, PowerConsumption = 0;
  static inline float Unemployment = 0;  // share of citizens without a job, 0..1
  static inline float MoneyIncome = 0;   // tax booked at each five-second tick
  static inline float MoneyExpense = 0;  // upkeep booked at each five-second tick
  static inline float Happiness = 0;     // normally 0..1
  // Housing capacity of houses without a medical need / not burning / without a police
  // need, divided by the total capacity.
  static inline float Health = 0, Fire = 0, Police = 0;
  static inline std::array<float, 11> ExpensesList{};  // upkeep of this second by kind
  // Population change of the last five-second tick.
  static inline std::int32_t ChangeOnPopulation = 0;
  // Upkeep per five-second tick of one finished building, by [kind][catalogue level]; every
  // road cell counts as one building of kind Road, level 0.
  static inline const std::vector<std::vector<float>> Expenses = {
      {0.5f}, {0, 0}, {0, 0}, {15}, {15}, {20, 100}, {20, 100}, {20, 100}, {20}, {20}, {100}};

  // What a new game scene starts from: the shared totals at 0.
  static void ResetTotals();

  // Economy (one-second pass, five-second tick).
  static void CalculateAll();  // CalculateConsumptions, then CalculateExpenses
  static void CalculateConsumptions();
  static void CalculateExpenses();
  static void CalculateUnemployment();
  static void CalculateCitizen();
  static void CalculateMoney();
  // The population change for a = (Happiness x 1.3 - 0.3) x Capacity / 10: at least one
  // citizen either way when a is not 0, rounded half to even.
  static std::int32_t PopulationStep(float a);
  // 1 at tax 0, falling as a parabola to 0 at 0.3; 0 above 0.3 (compared in double).
  static float TaxFactor(float tax);

  // Service links. Every service against every building (no vehicles sent).
  static void CalculateService();
  // A new service building of service index `index` finished at cell (xPos, yPos): the
  // buildings it now serves link to it, and open needs get a vehicle from their link.
  static void CalculateService(int xPos, int yPos, int index, const StructurePtr& serviceStr,
                               AiDirector* aidirector);
  // A new house or office (or a new floor of one) against the services of index `index`.
  static void CalculateService(const StructurePtr& str, int index);
};

// Straight-line distance between two anchor cells, in cells.
float DistanceBetween(const Structure& a, const Structure& b);

}  // namespace game
