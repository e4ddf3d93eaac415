// Elections: every daybreak samples the citizens' happiness into the vote share; after the
// sixth sample of a term the vote is counted. Works on DataManager::PLAYER.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

class ElectionManager {
 public:
  // DaysLeft at the start of a term.
  static inline std::int32_t ElectionEveryXday = 5;
  // The daily samples of the running term, oldest first (not saved: a restored city shows
  // only the days sampled since it opened).
  static inline std::vector<float> Samples;

  // One daybreak: 0 when no vote is due, 1 when the vote was won, -1 when it was lost.
  static std::int32_t NewDay();
  // Adds the day's sample to the running mean OyOrani; the first day of a term starts anew.
  static void OyHesapla();
  // The day's sample: the happiness, or 0 while nobody lives in the city.
  static float TodaysSample();
  // The share after the k-th sample of a term (k from 1), from the share after k - 1.
  static float RunningShare(float share, float sample, std::int32_t k);
  // Counts the vote: a share of one half or more wins and starts a new term.
  static std::int32_t Election();
};

}  // namespace game
