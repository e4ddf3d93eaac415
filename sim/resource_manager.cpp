// The economy: supply and needs icons, happiness, coverage, upkeep, unemployment, population
// and money. Every formula is evaluated in single precision in the grouping the game's
// balance was tuned with; the tests pin exact results.
#include "sim/resource_manager.h"

#include <cmath>

#include "city/data_manager.h"
#include "engine/platform/log.h"
#include "sim/happiness_terms.h"
#include "sim/resource_needs_panel.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

enum Icon {
  kNoPower = 0,
  kNoWater = 1,
  kFireIcon = 2,
  kPoliceIcon = 3,
  kMedicalIcon = 4,
  kParkIcon = 5,
  kGarbageIcon = 6
};

// The panel is looked up once per building; a building without one shows nothing.
void ShowIcon(ResourceNeedsPanel* panel, const StructurePtr& s, int icon, bool status) {
  if (panel) panel->SetResource(icon, status, s);
}

float UpkeepOf(const Structure& s) {
  const auto& table = ResourceManager::Expenses;
  if (s.Tur < 0 || s.Tur >= int(table.size()) || s.Level < 0 ||
      s.Level >= int(table[s.Tur].size())) {
    // Content the catalogue check let through; one line, no upkeep.
    static bool warned = false;
    if (!warned) engine::log::Error("No upkeep for kind {} level {}", s.Tur, s.Level);
    warned = true;
    return 0;
  }
  return table[s.Tur][s.Level];
}

}  // namespace

void ResourceManager::ResetTotals() {
  Unemployment = MoneyIncome = MoneyExpense = Happiness = Health = Fire = Police = 0;
  ExpensesList = {};
}

void ResourceManager::CalculateAll() {
  CalculateConsumptions();
  CalculateExpenses();
}

float ResourceManager::TaxFactor(float tax) {
  if (double(tax) > 0.3) return 0;
  float f = tax * 100.f;
  f = f * f;
  f = f / -9.f;
  f = f + 100.f;
  return f / 100.f;
}

void ResourceManager::CalculateConsumptions() {
  if (!DataManager::PLAYER) return;  // between a reset and the new city
  Player& city = *DataManager::PLAYER;
  const float tax = UIManager::GetVergi();
  WaterConsumption = PowerConsumption = 0;
  const int power = city.Power, water = city.Water;
  float healthSum = 0, policeSum = 0, fireSum = 0, happySum = 0;

  for (const StructurePtr& ptr : city.Structures) {
    Structure& s = *ptr;
    if (s.construction) continue;
    const bool house = s.kind() == ResourceType::Capacity;
    ResourceNeedsPanel* panel = s.kind() == ResourceType::Road ? nullptr : s.panel.get();
    float capacity = 0;
    if (house) {
      capacity = HouseCapacity(s);
      if (!s.needMedic) healthSum += capacity;
      if (!s.needPolice) policeSum += capacity;
      if (!s.needFireman) fireSum += capacity;
      ShowIcon(panel, ptr, kMedicalIcon, s.needMedic);
      ShowIcon(panel, ptr, kParkIcon, s.needPark);
      ShowIcon(panel, ptr, kGarbageIcon, s.needCollector);
    }
    if (s.kind() == ResourceType::Road) continue;
    if (s.kind() != ResourceType::Power && s.kind() != ResourceType::Water) {
      // First come, first served: the running demand includes this building.
      PowerConsumption += s.Level + 1;
      WaterConsumption += 1;
      s.power = PowerConsumption <= power;
      s.water = WaterConsumption <= water;
      ShowIcon(panel, ptr, kNoWater, WaterConsumption > water);
      ShowIcon(panel, ptr, kNoPower, !s.power);
    }
    ShowIcon(panel, ptr, kFireIcon, s.needFireman);
    ShowIcon(panel, ptr, kPoliceIcon, s.needPolice);
    if (IsHappyHome(s)) happySum += capacity;
  }

  // With no housing left the ratios would divide by zero: they read 0 (nobody is covered,
  // nobody is happy) until the next tick moves the citizens out.
  const bool housed = city.Capacity > 0;
  if (city.Population != 0) {
    CalculateUnemployment();
    float share = 1.f - Unemployment;
    share = share / float(city.Capacity);
    Happiness = housed ? happySum * share * TaxFactor(tax) : 0.f;
  } else {
    Happiness = 1;
  }
  const float capacity = float(city.Capacity);
  Health = housed ? healthSum / capacity : 0.f;
  Fire = housed ? fireSum / capacity : 0.f;
  Police = housed ? policeSum / capacity : 0.f;
}

void ResourceManager::CalculateExpenses() {
  if (!DataManager::PLAYER) return;  // between a reset and the new city
  MoneyExpense = 0;
  ExpensesList = {};
  for (const StructurePtr& s : DataManager::PLAYER->Structures) {
    if (s->construction) continue;
    const float e = UpkeepOf(*s);
    MoneyExpense += e;
    if (s->Tur >= 0 && s->Tur < int(ExpensesList.size())) ExpensesList[s->Tur] += e;
  }
}

void ResourceManager::CalculateUnemployment() {
  if (!DataManager::PLAYER) return;  // between a reset and the new city
  const Player& city = *DataManager::PLAYER;
  if (city.Population != 0) {
    const float population = float(city.Population);
    Unemployment = (population - float(city.Office)) / population;
    if (Unemployment < 0) Unemployment = 0;
    const float tax = UIManager::GetVergi();
    const float paying = (1.f - Unemployment) * float(city.Population * 40);
    MoneyIncome = tax * paying;
  } else {
    Unemployment = 1;
    MoneyIncome = 0;
  }
}

std::int32_t ResourceManager::PopulationStep(float a) {
  float b = a;
  if (-1 < a && a < 0)
    b = -1;
  else if (0 < a && a < 1)
    b = 1;
  return std::int32_t(std::nearbyint(b));  // the default rounding: halves to the even one
}

void ResourceManager::CalculateCitizen() {
  if (!DataManager::PLAYER) return;  // between a reset and the new city
  Player& city = *DataManager::PLAYER;
  float a = Happiness * 1.3f - 0.3f;
  a = a * float(city.Capacity);
  a = a / 10.f;
  ChangeOnPopulation = PopulationStep(a);
  const std::int32_t old = city.Population;
  city.Population += ChangeOnPopulation;
  if (city.Population > city.Capacity) {
    city.Population = city.Capacity;
    ChangeOnPopulation = city.Capacity - old;
  }
  if (city.Population < 0) {
    city.Population = 0;
    ChangeOnPopulation = 0;
  }
  CalculateUnemployment();
}

void ResourceManager::CalculateMoney() {
  if (!DataManager::PLAYER) return;  // between a reset and the new city
  // Fractions are dropped at every tick, not carried.
  DataManager::PLAYER->Money += std::int32_t(MoneyIncome - MoneyExpense);
}

}  // namespace game
