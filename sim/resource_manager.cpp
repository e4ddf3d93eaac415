// The city's bookkeeping. The economy and the service coverage fill these in; until then the
// calls the city makes at start and on completion find them here and do nothing.
#include "sim/resource_manager.h"

namespace game {

void ResourceManager::ResetTotals() {
  Unemployment = MoneyIncome = MoneyExpense = Happiness = Health = Fire = Police = 0;
  ExpensesList = {};
}

void ResourceManager::CalculateAll() {
  CalculateConsumptions();
  CalculateExpenses();
}

void ResourceManager::CalculateConsumptions() {}
void ResourceManager::CalculateExpenses() {}
void ResourceManager::CalculateCitizen() {}
void ResourceManager::CalculateMoney() {}
void ResourceManager::CalculateUnemployment() {}
void ResourceManager::CalculateService() {}
void ResourceManager::CalculateService(int, int, int, const StructurePtr&, AiDirector*) {}
void ResourceManager::CalculateService(const StructurePtr&, int) {}

}  // namespace game
