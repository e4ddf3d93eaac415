// Elections: the daily sample and the count.
#include "sim/election_manager.h"

#include <algorithm>

#include "city/data_manager.h"
#include "sim/resource_manager.h"

namespace game {

std::int32_t ElectionManager::NewDay() {
  DataManager::PLAYER->DaysLeft -= 1;
  OyHesapla();
  return DataManager::PLAYER->DaysLeft < 0 ? Election() : 0;
}

float ElectionManager::TodaysSample() {
  // A city without citizens has nobody to vote for the mayor, whatever its happiness reads.
  return DataManager::PLAYER && DataManager::PLAYER->Population != 0 ? ResourceManager::Happiness
                                                                     : 0.f;
}

float ElectionManager::RunningShare(float share, float sample, std::int32_t k) {
  const float earlier = std::max(share * float(k - 1), 0.f);
  return (sample + earlier) / float(k);
}

void ElectionManager::OyHesapla() {
  Player& city = *DataManager::PLAYER;
  const float h = TodaysSample();
  const std::int32_t k = ElectionEveryXday - city.DaysLeft;
  if (k == 1) Samples.clear();
  Samples.push_back(h);
  city.OyOrani = RunningShare(city.OyOrani, h, k);
}

std::int32_t ElectionManager::Election() {
  Player& city = *DataManager::PLAYER;
  if (city.OyOrani < 0.5f) return -1;  // DaysLeft stays at -1 until the city is reset
  city.DaysLeft = ElectionEveryXday;
  return 1;
}

}  // namespace game
