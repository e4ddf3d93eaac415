// The election forecast.
#include "sim/election_forecast.h"

#include <algorithm>

#include "city/data_manager.h"
#include "sim/election_manager.h"

namespace game {

float ShareOfSamples(const std::vector<float>& samples) {
  float share = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    share = ElectionManager::RunningShare(share, samples[i], std::int32_t(i + 1));
  return share;
}

ElectionForecast ForecastElection(const std::vector<float>& allSamples, std::int32_t daysLeft,
                                  float savedShare, float today) {
  ElectionForecast f;
  // No term is longer than the election period, and a lost city stands at -1.
  daysLeft = std::clamp(daysLeft, -1, ElectionManager::ElectionEveryXday);
  f.daysLeft = daysLeft;
  f.today = today;
  const int taken = std::max(ElectionManager::ElectionEveryXday - daysLeft, 0);
  const int known = std::min(taken, int(allSamples.size()));
  f.samples.assign(allSamples.end() - known, allSamples.end());
  f.missingSamples = taken - known;
  // The count goes on from the saved share when this session did not see the whole term.
  f.share = f.missingSamples > 0 ? savedShare : ShareOfSamples(f.samples);
  // A lost city kept open samples once more and counts again.
  f.samplesToGo = std::max(daysLeft + 1, 1);
  f.projected = f.share;
  for (int k = taken + 1; k <= taken + f.samplesToGo; ++k)
    f.projected = ElectionManager::RunningShare(f.projected, today, k);
  return f;
}

ElectionForecast ForecastElection() {
  const Player* city = DataManager::PLAYER.get();
  if (!city) return {};
  return ForecastElection(ElectionManager::Samples, city->DaysLeft, city->OyOrani,
                          ElectionManager::TodaysSample());
}

}  // namespace game
