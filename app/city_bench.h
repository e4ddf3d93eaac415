// The full-city window benchmark: the 32 x 32 city restored from a save, seen from the play
// view or the whole map, with frame-time median, 99th percentile and the peak memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/command_script.h"

namespace app {

enum class CityBenchView { kDefault, kWide };

std::optional<CityBenchView> ParseCityBenchView(std::string_view name);
const char* CityBenchViewName(CityBenchView view);

// Writes the full city as the save file of dataDir, so the game restores it on start.
bool WriteBenchCity(const std::filesystem::path& dataDir, std::chrono::system_clock::time_point now);

// The script line that puts the camera where the view looks from.
std::vector<game::ScriptCommand> BenchCameraScript(CityBenchView view);

// Frame times in seconds, summed up as median and 99th percentile.
class FrameTimes {
 public:
  void Add(double seconds) { seconds_.push_back(seconds); }
  bool empty() const { return seconds_.empty(); }
  std::size_t size() const { return seconds_.size(); }
  // "<label>: median X ms, p99 Y ms over N frames".
  std::string Summary(const std::string& label) const;

 private:
  std::vector<double> seconds_;
};

// Processor time per frame, of the game thread and of the whole process (the renderer's
// worker threads too): unlike the frame time, it hardly depends on what else the machine runs.
class CpuTimes {
 public:
  void Start();
  void Stop(std::size_t frames);
  // "cpu per frame: game thread X ms, all threads Y ms".
  std::string Summary() const;

 private:
  double threadStart_ = 0, processStart_ = 0, thread_ = 0, process_ = 0;
  std::size_t frames_ = 0;
};

// A memory figure of /proc/self/status in MiB ("VmHWM": the peak resident memory; "RssAnon",
// "RssFile": what is resident now of allocations and of mapped files), or -1 without it.
double ProcessMemoryMiB(const char* field);

}  // namespace app
