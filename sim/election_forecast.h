// The election forecast: the share this term's samples give so far, the days to the count,
// and where the share ends if today's sample holds until then. Uses the election's own
// arithmetic, so the forecast and the count never disagree.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct ElectionForecast {
  std::vector<float> samples;  // this term's daily samples, oldest first
  int missingSamples = 0;      // taken before this session (a restored city): not known
  float share = 0;             // the share so far, 0..1; the vote is won at 0.5 or more
  std::int32_t daysLeft = 0;   // the city's DaysLeft
  int samplesToGo = 0;         // daybreaks until the count, the counting one included
  float today = 0;             // the sample the next daybreak would take now
  float projected = 0;         // the share at the count if every sample to go is `today`

  bool winning() const { return share >= 0.5f; }
  bool projectedWinning() const { return projected >= 0.5f; }
};

// The running share of a term's samples, folded through ElectionManager::RunningShare; 0 for
// none.
float ShareOfSamples(const std::vector<float>& samples);

// `allSamples` as ElectionManager::Samples holds them (after a won vote still the old term's);
// `savedShare` the city's OyOrani, which stands for the samples this session did not see.
ElectionForecast ForecastElection(const std::vector<float>& allSamples, std::int32_t daysLeft,
                                  float savedShare, float today);
// The forecast of the running city (all zero without one).
ElectionForecast ForecastElection();

}  // namespace game
