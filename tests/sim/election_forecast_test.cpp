// The election forecast: the share it shows is the share the count works with, and where it
// says the share ends is where the daily samples take it.
#include "sim/election_forecast.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "city/data_manager.h"
#include "sim/election_manager.h"
#include "sim/resource_manager.h"
#include "sim/votes_fixture.h"

namespace game::testing {
namespace {

using E = ElectionManager;

class Forecast : public VotesTest {};

TEST_F(Forecast, TheShareIsTheCountsShareOfTheSameSamples) {
  const std::vector<std::vector<float>> terms = {
      {}, {0.6f}, {0.9f, 0.1f}, {1, 1, 1}, {0.31f, 0.77f, 0.52f, 0.08f}, {1, 1, 0, 0, 0}};
  for (const auto& samples : terms) {
    E::Samples.clear();
    city().DaysLeft = E::ElectionEveryXday;
    city().OyOrani = 0;
    for (float h : samples) ASSERT_EQ(Day(h), 0);
    const ElectionForecast f = ForecastElection();
    EXPECT_EQ(f.samples, samples);
    EXPECT_EQ(f.share, city().OyOrani) << samples.size() << " samples";
    EXPECT_EQ(ShareOfSamples(samples), city().OyOrani);
    EXPECT_EQ(f.missingSamples, 0);
    EXPECT_EQ(f.samplesToGo, E::ElectionEveryXday + 1 - int(samples.size()));
    EXPECT_EQ(f.winning(), city().OyOrani >= 0.5f);
  }
}

TEST_F(Forecast, TheProjectionIsWhereTheRemainingDaysTakeTheShare) {
  Day(0.9f);
  Day(0.2f);
  ResourceManager::Happiness = 0.35f;
  const ElectionForecast f = ForecastElection();
  EXPECT_EQ(f.today, 0.35f);
  EXPECT_EQ(f.samplesToGo, 4);
  int result = 0;
  for (int i = 0; i < f.samplesToGo; ++i) result = Day(0.35f);
  EXPECT_EQ(f.projected, city().OyOrani);  // exactly: the same arithmetic, sample by sample
  EXPECT_EQ(result, f.projectedWinning() ? 1 : -1);
}

// Found by fuzzing: a save's countdown at the ends of an int overflowed the days taken.
TEST_F(Forecast, ACountdownBeyondTheTermIsReadAsTheTermsEnds) {
  for (const std::int32_t days : {std::numeric_limits<std::int32_t>::min(), -7, 99,
                                  std::numeric_limits<std::int32_t>::max()}) {
    SCOPED_TRACE(days);
    const ElectionForecast f = ForecastElection({0.5f}, days, 0.5f, 0.5f);
    EXPECT_GE(f.daysLeft, -1);
    EXPECT_LE(f.daysLeft, E::ElectionEveryXday);
    EXPECT_LE(f.samplesToGo, E::ElectionEveryXday + 1);
  }
}

TEST_F(Forecast, AnEmptyCitySamplesNothingAndANewTermStartsWithoutSamples) {
  city().Population = 0;
  ResourceManager::Happiness = 1;  // what the economy reads without citizens
  EXPECT_EQ(ForecastElection().today, 0);
  city().Population = 10;
  for (int i = 0; i < 6; ++i) Day(0.8f);  // won: a new term
  const ElectionForecast f = ForecastElection();
  EXPECT_TRUE(f.samples.empty());
  EXPECT_EQ(f.share, 0);
  EXPECT_EQ(f.samplesToGo, 6);
}

TEST_F(Forecast, ARestoredCityGoesOnFromItsSavedShare) {
  // Three days of the term were sampled before the city was saved; this session saw one.
  city().DaysLeft = 2;
  city().OyOrani = 0.7f;
  E::Samples = {0.4f};
  const ElectionForecast f = ForecastElection();
  EXPECT_EQ(f.missingSamples, 2);
  EXPECT_EQ(f.share, 0.7f);
  ResourceManager::Happiness = 0.5f;
  const float projected = ForecastElection().projected;
  for (int i = 0; i < 3; ++i) Day(0.5f);
  EXPECT_EQ(projected, city().OyOrani);
  // A lost city kept open samples once more and counts again.
  city().DaysLeft = -1;
  EXPECT_EQ(ForecastElection().samplesToGo, 1);
}

}  // namespace
}  // namespace game::testing
