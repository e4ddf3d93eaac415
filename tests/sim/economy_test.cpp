// The economy: supply in list order, happiness and coverage, upkeep, unemployment, population
// steps and money, in the game's exact single-precision numbers.
#include <gtest/gtest.h>

#include "city/data_manager.h"
#include "sim/resource_manager.h"
#include "sim/sim_fixture.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

using R = ResourceManager;

// Tests put up buildings with Add but set the city's stocks, such as Power and Capacity, by hand.
// The calculations leave their results in ResourceManager's statics, which the next step reads.
class Economy : public SimTest {
 protected:
  Player& city() { return *DataManager::PLAYER; }
  // Citizens move first, so the money is booked for the population after its step.
  void Tick() {  // the five-second tick
    R::CalculateCitizen();
    R::CalculateMoney();
  }
};

TEST_F(Economy, NewCityWithOneRoadKeepsItsMoneyAndThreeRoadsCostOnePerTick) {
  Add(ResourceType::Road, 5, 0, -1);
  R::CalculateAll();
  EXPECT_EQ(R::Happiness, 1);
  EXPECT_EQ(R::MoneyExpense, 0.5f);
  EXPECT_EQ(R::ExpensesList[0], 0.5f);
  Tick();
  EXPECT_EQ(R::Unemployment, 1);
  EXPECT_EQ(R::MoneyIncome, 0);
  EXPECT_EQ(city().Money, 15000);  // truncation of -0.5 is 0

  Add(ResourceType::Road, 6, 0, -1);
  Add(ResourceType::Road, 7, 0, -1);
  R::CalculateAll();
  EXPECT_EQ(R::MoneyExpense, 1.5f);
  Tick();
  // The -1.5 is cut to -1: the balance moves in whole units.
  EXPECT_EQ(city().Money, 14999);
}

TEST_F(Economy, SuppliedHouseAtTaxOneTenthGrowsByOne) {
  Add(ResourceType::Power, 0, 0, 100);
  Add(ResourceType::Water, 1, 0, 100);
  Add(ResourceType::Capacity, 2, 0, 10);
  city().Power = city().Water = 100;
  city().Capacity = 10;
  city().Population = 5;
  city().Office = 5;
  R::CalculateAll();
  EXPECT_EQ(R::Unemployment, 0);
  EXPECT_EQ(R::MoneyIncome, 20);
  // Everything is supplied and nobody lacks work, so tax alone lowers happiness. The test sets no
  // rate, so 0.1 is the one the city opens with.
  EXPECT_EQ(R::Happiness, R::TaxFactor(0.1f));
  EXPECT_NEAR(R::Happiness, 0.8889f, 1e-4);
  EXPECT_EQ(R::MoneyExpense, 30);  // power plant and water works
  Tick();
  EXPECT_EQ(R::ChangeOnPopulation, 1);
  EXPECT_EQ(city().Population, 6);
  EXPECT_EQ(city().Money, 15000 - 10);  // 20 - 30: the tick recounts 6 citizens, 5 of them working
}

TEST_F(Economy, TaxFactorFallsToZeroAtThreeTenths) {
  EXPECT_EQ(R::TaxFactor(0), 1);
  EXPECT_NEAR(R::TaxFactor(0.2f), 0.5556f, 1e-4);
  // The float nearest 0.3 lies just above it in double: no happiness at all.
  EXPECT_EQ(R::TaxFactor(0.3f), 0);
  EXPECT_GT(R::TaxFactor(0.29f), 0);
}

TEST_F(Economy, TaxAtThreeTenthsEmptiesTheCityOneCitizenPerTick) {
  Add(ResourceType::Capacity, 2, 0, 10);
  city().Power = city().Water = 10;
  city().Capacity = 10;
  city().Population = 5;
  city().Office = 5;
  // Set before CalculateAll, which works the rate into happiness.
  UIManager::SetVergi(0.3f);
  R::CalculateAll();
  EXPECT_EQ(R::Happiness, 0);
  Tick();
  EXPECT_EQ(R::ChangeOnPopulation, -1);
  EXPECT_EQ(city().Population, 4);
}

// Zero stays zero, and a fraction below one becomes a whole citizen in its own direction. Beyond
// that halves round to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
TEST(PopulationStep, AtLeastOneCitizenEitherWayAndHalvesToEven) {
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.4f, -1}, {0.4f, 1},
                                         {0, 0},    {-3, -3},  {-2.5f, -2}, {-1, -1}};
  for (auto [a, step] : cases) EXPECT_EQ(R::PopulationStep(a), step) << a;
}

TEST_F(Economy, PopulationFollowsCapacityLostAndStopsAtZero) {
  struct Case {
    int population, capacity;
    float happiness;
    int after, change;
  };
  // In the second case the last citizen leaves, yet the change reads 0, so the change is not
  // always the difference in population. In the third, happiness of about 0.23 is the balance
  // point. The sum must come out at exactly 0, as PopulationStep would turn any remainder into a
  // whole citizen.
  const Case cases[] = {
      {12, 8, 1, 8, -4},  // a house burnt: down to the capacity in one tick
      {1, 100, 0, 0, 0},  // a = -3 would go below zero
      {5, 10, 0.3f / 1.3f, 5, 0},
  };
  for (const Case& c : cases) {
    city().Population = c.population;
    city().Capacity = c.capacity;
    // CalculateCitizen uses the happiness it finds and does not work it out again, so each case
    // can set it directly.
    R::Happiness = c.happiness;
    R::CalculateCitizen();
    EXPECT_EQ(city().Population, c.after) << c.population << " in " << c.capacity;
    EXPECT_EQ(R::ChangeOnPopulation, c.change) << c.population << " in " << c.capacity;
  }
}

TEST_F(Economy, PowerIsSuppliedFirstComeFirstServed) {
  city().Power = 5;
  city().Water = 10;
  auto a = Add(ResourceType::Office, 0, 0, 10, 0);
  auto b = Add(ResourceType::Office, 1, 0, 10, 1);
  auto c = Add(ResourceType::Office, 2, 0, 10, 2);
  R::CalculateConsumptions();
  // Consumption is the whole demand, unsupplied buildings included. A stock of 5 covers the first
  // two offices, and the third gets nothing rather than a part.
  EXPECT_EQ(R::PowerConsumption, 6);
  EXPECT_EQ(R::WaterConsumption, 3);
  EXPECT_TRUE(a->power && b->power);
  EXPECT_FALSE(c->power);
  EXPECT_FALSE(IconShown(a, 0) || IconShown(b, 0));
  EXPECT_TRUE(IconShown(c, 0));
  city().Water = 2;
  // A second run judges every building again from the new stock. Icon 0 stands for missing power
  // and icon 1 for missing water.
  R::CalculateConsumptions();
  EXPECT_TRUE(IconShown(c, 1));
  EXPECT_FALSE(c->water);
  EXPECT_FALSE(IconShown(b, 1));
}

TEST_F(Economy, BurningHouseCountsForHealthAndPoliceOnly) {
  city().Power = city().Water = 10;
  auto burning = Add(ResourceType::Capacity, 0, 0, 10);
  Add(ResourceType::Capacity, 1, 0, 5, 1, 1);  // 5 a floor, one floor added: 10
  burning->needFireman = true;
  city().Capacity = 20;
  city().Population = 10;
  city().Office = 10;
  // Without tax the factor is 1, so happiness shows only the effect of the fire.
  UIManager::SetVergi(0);
  R::CalculateConsumptions();
  // No hospital or police station stands here: coverage is the share of housing without an open
  // need, so only the fire lowers one.
  EXPECT_EQ(R::Health, 1);
  EXPECT_EQ(R::Police, 1);
  EXPECT_EQ(R::Fire, 0.5f);
  EXPECT_EQ(R::Happiness, 0.5f);  // 10 happy of 20
  EXPECT_TRUE(IconShown(burning, 2));
}

TEST_F(Economy, SitesNeitherDemandNorCost) {
  // The last argument makes it a building site. Finished, the same plant would cost upkeep.
  Add(ResourceType::Power, 0, 0, 100, 0, 0, true);
  Add(ResourceType::Capacity, 1, 0, 10, 0, 0, true);
  R::CalculateAll();
  EXPECT_EQ(R::PowerConsumption, 0);
  EXPECT_EQ(R::MoneyExpense, 0);
}

TEST_F(Economy, NoHousingLeftReadsZeroCoverageInsteadOfDividingByZero) {
  city().Population = 4;
  R::CalculateConsumptions();
  EXPECT_EQ(R::Happiness, 0);
  EXPECT_EQ(R::Health, 0);
  EXPECT_EQ(R::Fire, 0);
  // With no capacity all four leave in one tick, not one by one.
  R::CalculateCitizen();
  EXPECT_EQ(city().Population, 0);
}

}  // namespace
}  // namespace game::testing
