// The city's recent past for the budget panel's charts: one sample of the population, the
// money and the happiness per five-second tick, kept in its own file beside the save file
// (so the save file's layout stays as it is).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

class Player;

struct HistorySample {
  std::int32_t Population = 0;
  std::int32_t Money = 0;
  float Happiness = 0;  // 0 to 1, as ResourceManager has it
  bool operator==(const HistorySample&) const = default;
};

class CityHistory {
 public:
  static constexpr const char* kFileName = "CityHistory.json";
  static constexpr float kSampleSeconds = 5;  // one sample per five-second tick

  // Oldest first, at most content::kHistoryLength; lives for the run, like the city record.
  static inline std::deque<HistorySample> Samples;
  // Bumps on every change of Samples, so a chart redraws only when there is something new.
  static inline std::uint64_t Version = 0;

  // Appends the city as it is after a five-second tick, dropping the oldest past the bound.
  static void Record(const Player& city, float happiness);
  static void Clear();  // a new city, and the reset of the shared statics

  // Replaces Samples by the file's. A missing file gives an empty history; a damaged one
  // (unreadable, not our layout, too big) logs one line and gives an empty history too.
  static void Load(const std::filesystem::path& file);
  // Writes Samples atomically; false (logged) when it cannot.
  static bool Save(const std::filesystem::path& file);

  // The file's text, and its reading; nullopt with the reason in `error` for a damaged text.
  static std::string WriteText(const std::deque<HistorySample>& samples);
  static std::optional<std::deque<HistorySample>> ReadText(const std::string& text,
                                                           std::string& error);
};

}  // namespace game
