// The soak: a random but legal player on a headless, seeded city for hours of game time in
// fast frames, with the city's invariants checked every game second and every change of
// money accounted for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace stress {

struct SoakOptions {
  double gameHours = 24;
  std::uint64_t seed = 1;
  float frameSeconds = 0.25f;   // game seconds per frame
  float actionSeconds = 2;      // game seconds between two player actions
  std::filesystem::path dataDir;  // the city's save file goes here
  // Called once a game hour (and at the end) with a progress line; may be empty.
  std::function<void(const std::string&)> progress;
};

struct SoakResult {
  double gameHours = 0, wallSeconds = 0;
  long rssStartKiB = 0, rssEndKiB = 0;
  long actions = 0, checks = 0;
  int cities = 0;         // 1 when no election was lost
  int electionsWon = 0;
  long peakPopulation = 0;
  // Each broken invariant (its line without the numbers): how often, and the first line with
  // the game time it first broke.
  std::map<std::string, std::pair<long, std::string>> broken;
  std::string firstBreak;  // the first broken line with its game time
};

SoakResult RunSoak(const SoakOptions& options);

// Resident memory of this process now, in KiB.
long ResidentKiB();

}  // namespace stress
