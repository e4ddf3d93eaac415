// The full-city window benchmark: save file, camera, frame statistics, peak memory.
#include "app/city_bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include "city/save_file.h"
#include "engine/platform/files.h"
#include "scenes/full_city.h"

namespace app {

namespace {

// Ties each benchmark view's enum value, option name and camera command together in one table, so
// the parser, the name lookup and the camera script cannot drift apart. A city save goes into the
// data directory before the game starts, and the camera command runs as a script. While frames
// run, the caller collects frame times and brackets the same frames with CpuTimes::Start and Stop.
// The summaries then turn seconds into milliseconds of text.
struct ViewInfo {
  CityBenchView view;
  const char* name;
  // The camera command: the cell looked at and the distance (world units). The play view sees
  // a few blocks of the town; the wide one the whole 64 x 64 map.
  const char* camera;
};

constexpr ViewInfo kViews[] = {
    {CityBenchView::kDefault, "default", "camera 16 16 30"},
    {CityBenchView::kWide, "wide", "camera 16 15 84"},
};

// The search result is dereferenced unchecked, so each CityBenchView value needs a row in kViews.
const ViewInfo& Info(CityBenchView view) {
  return *std::find_if(std::begin(kViews), std::end(kViews),
                       [view](const ViewInfo& v) { return v.view == view; });
}

// The value at fraction q (0..1) of the sorted times, nearest rank.
double Quantile(const std::vector<double>& sorted, double q) {
  // With 10 times, q 0.5 gives rank 5 (index 4) and q 0.99 gives rank 10, the slowest. The clamp
  // to 1 keeps q 0 off index -1; the list must not be empty.
  const auto rank = std::size_t(std::ceil(q * double(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

}  // namespace

std::optional<CityBenchView> ParseCityBenchView(std::string_view name) {
  for (const ViewInfo& v : kViews)
    if (name == v.name) return v.view;
  return std::nullopt;
}

const char* CityBenchViewName(CityBenchView view) { return Info(view).name; }

bool WriteBenchCity(const std::filesystem::path& dataDir, std::chrono::system_clock::time_point now) {
  return engine::WriteFileAtomically(dataDir / game::kSaveFileName,
                                     game::WriteSaveText(game::FullCity(now)));
}

std::vector<game::ScriptCommand> BenchCameraScript(CityBenchView view) {
  std::string error;
  auto commands = game::ParseCommandScript(Info(view).camera, error);
  return commands ? std::move(*commands) : std::vector<game::ScriptCommand>{};
}

std::string FrameTimes::Summary(const std::string& label) const {
  if (seconds_.empty()) return label + ": no frames";
  // Sorts a copy, so the recorded order stays as it was.
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  return fmt::format("{}: median {:.2f} ms, p99 {:.2f} ms over {} frames", label,
                     1000 * Quantile(sorted, 0.5), 1000 * Quantile(sorted, 0.99), sorted.size());
}

void CpuTimes::Start() {
  // This clock counts the calling thread alone, so Start and Stop must run on the game thread.
  threadStart_ = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  processStart_ = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

void CpuTimes::Stop(std::size_t frames) {
  thread_ = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart_;
  process_ = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart_;
  frames_ = frames;
}

std::string CpuTimes::Summary() const {
  if (frames_ == 0) return "cpu per frame: no frames";
  return fmt::format("cpu per frame: game thread {:.2f} ms, all threads {:.2f} ms",
                     1000 * thread_ / double(frames_), 1000 * process_ / double(frames_));
}

double ProcessMemoryMiB(const char* field) {
  const std::string key = std::string(field) + ":";
  std::ifstream status("/proc/self/status");
  // The colon in the key stops a match on a longer field name. "VmHWM:  204800 kB" gives 200: stod
  // skips the blanks and stops before the unit.
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;  // kB
  return -1;
}

}  // namespace app
