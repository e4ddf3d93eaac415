// What pulls happiness down: the rule's own terms, largest first, together 1 - Happiness.
#include "sim/happiness_pulls.h"

#include <gtest/gtest.h>

#include <numeric>

#include "city/data_manager.h"
#include "sim/resource_manager.h"
#include "sim/sim_fixture.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

using R = ResourceManager;

// Sets up small streets by hand, runs the consumption pass and checks how the lost happiness is
// split into pulls. Each test fills the shared Player record and the need flags first and calls
// CalculateConsumptions before it reads R::Happiness or the pulls, so a later change to a flag
// calls for another pass. With citizens present, the full list from HappinessPulls must add up to
// 1 - Happiness, while TopHappinessPulls gives only its head.
class Pulls : public SimTest {
 protected:
  Player& city() { return *DataManager::PLAYER; }
  float Sum(const std::vector<HappinessPull>& pulls) {
    // The 0.f start keeps the running total a float; an int 0 would cut each fraction back to
    // zero.
    return std::accumulate(pulls.begin(), pulls.end(), 0.f,
                           [](float a, const HappinessPull& p) { return a + p.points; });
  }
};

TEST_F(Pulls, AStreetShortOfPowerWithCrimeAndTooFewJobs) {
  // Power for the first two homes only (demand 1 each); the third home and the office go dark.
  city().Power = 2;
  city().Water = 10;
  const StructurePtr happy = Add(ResourceType::Capacity, 1, 1, 10);
  const StructurePtr robbed = Add(ResourceType::Capacity, 2, 1, 20);
  const StructurePtr dark = Add(ResourceType::Capacity, 3, 1, 30);
  const StructurePtr office = Add(ResourceType::Office, 4, 1, 15);
  robbed->needPolice = true;
  // Must match the homes added above, 10 + 20 + 30, for shares such as 20/60 to come out.
  city().Capacity = 60;
  city().Population = 30;
  city().Office = 15;  // half the citizens without a job
  R::CalculateConsumptions();

  const auto pulls = HappinessPulls(city(), R::Unemployment, R::TaxFactor(UIManager::GetVergi()));
  ASSERT_EQ(pulls.size(), 4u);
  EXPECT_EQ(pulls[0].kind, PullKind::NoPower);
  EXPECT_FLOAT_EQ(pulls[0].points, 0.5f);
  EXPECT_EQ(pulls[0].example, dark);
  EXPECT_EQ(pulls[1].kind, PullKind::Crime);
  EXPECT_FLOAT_EQ(pulls[1].points, 20.f / 60);
  EXPECT_EQ(pulls[1].example, robbed);
  EXPECT_EQ(pulls[2].kind, PullKind::Unemployment);
  // Only the first home's 10 places are still happy, so unemployment of 1 - 15/30 = 0.5 bears on
  // 10/60 and costs about 0.083.
  EXPECT_FLOAT_EQ(pulls[2].points, 10.f / 60 * 0.5f);
  EXPECT_EQ(pulls[2].example, office);
  EXPECT_EQ(pulls[3].kind, PullKind::Tax);
  EXPECT_NEAR(Sum(pulls), 1 - R::Happiness, 1e-6);

  // The short list stops at three, so the tax, smallest of the four, drops out.
  const auto top = TopHappinessPulls();
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[2].kind, PullKind::Unemployment);
}

TEST_F(Pulls, AHouseMissingSeveralThingsSharesItsLossAndAHighTaxLeadsWhenAllElseIsFine) {
  city().Power = city().Water = 10;
  const StructurePtr a = Add(ResourceType::Capacity, 1, 1, 10);
  const StructurePtr b = Add(ResourceType::Capacity, 2, 1, 10);
  city().Capacity = 20;
  city().Population = 10;
  city().Office = 10;
  UIManager::SetVergi(0.25f);
  R::CalculateConsumptions();
  auto pulls = TopHappinessPulls();
  ASSERT_EQ(pulls.size(), 1u);
  EXPECT_EQ(pulls[0].kind, PullKind::Tax);
  EXPECT_NEAR(pulls[0].points, 1 - R::Happiness, 1e-6);

  // House b holds 10 of the 20 places, so its loss of 0.5 is split evenly, 0.25 for each open
  // need.
  b->needFireman = b->needCollector = true;
  R::CalculateConsumptions();
  pulls = HappinessPulls(city(), R::Unemployment, R::TaxFactor(UIManager::GetVergi()));
  ASSERT_EQ(pulls.size(), 3u);
  EXPECT_EQ(pulls[0].kind, PullKind::Tax);  // the half still happy loses two thirds to it
  EXPECT_EQ(pulls[1].kind, PullKind::Fire);
  EXPECT_FLOAT_EQ(pulls[1].points, 0.25f);
  EXPECT_EQ(pulls[2].kind, PullKind::Garbage);  // the tie keeps the rule's order
  EXPECT_FLOAT_EQ(pulls[2].points, 0.25f);
  EXPECT_NEAR(Sum(pulls), 1 - R::Happiness, 1e-6);
}

TEST_F(Pulls, ACityWithoutCitizensPollsNothingWhateverItsHappiness) {
  const StructurePtr house = Add(ResourceType::Capacity, 1, 1, 10);
  city().Capacity = 10;
  R::CalculateConsumptions();
  EXPECT_EQ(R::Happiness, 1);
  const auto pulls = TopHappinessPulls();
  // Happiness is 1 here, yet one pull is reported, so the sum rule of the other tests does not
  // carry over.
  ASSERT_EQ(pulls.size(), 1u);
  EXPECT_EQ(pulls[0].kind, PullKind::NoCitizens);
  EXPECT_EQ(pulls[0].example, house);
}

}  // namespace
}  // namespace game::testing
