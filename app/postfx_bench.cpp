// The post-processing cost measured in one run.
#include "app/postfx_bench.h"

#include <cstdio>

namespace app {

namespace {
// Compares three post-processing looks within one run. Frame n uses look n % 3, so Prepare and
// Record must get the same n for a frame. Print shows each look's mean and its difference from
// "off"; the names follow the order of looks_.
constexpr const char* kNames[] = {"off", "on", "all"};
}

PostFxBench::PostFxBench(const engine::PostProcessSettings& defaults) {
  looks_ = {defaults, defaults, defaults};
  looks_[0].enabled = false;
  looks_[1].enabled = true;
  looks_[2].EnableAll();
}

void PostFxBench::Prepare(long n, engine::PostProcessSettings& settings) const {
  // Each look carries the revision it was copied with, so the live count is saved and raised by
  // one.
  const int revision = settings.revision;
  settings = looks_[n % 3];
  settings.revision = revision + 1;  // the chain rebuilds (its passes are cached by effect set)
}

void PostFxBench::Record(long n, double seconds) {
  seconds_[n % 3] += seconds;
  ++frames_[n % 3];
}

void PostFxBench::Print() const {
  // Without an "off" frame there is no base to compare with.
  if (frames_[0] == 0) return;
  const double off = 1000 * seconds_[0] / double(frames_[0]);
  for (int i = 0; i < 3; ++i) {
    const double ms = frames_[i] ? 1000 * seconds_[i] / double(frames_[i]) : 0;
    std::printf("post-processing %-3s %7.3f ms per frame (%+.3f ms) over %ld frames\n", kNames[i],
                ms, ms - off, frames_[i]);
  }
}

}  // namespace app
