// The post-processing cost measured in one run: frames take turns with the chain off, at its
// default look and with every effect on, so a busy machine slows all three alike.
#pragma once

#include <array>

#include "engine/render/post_process.h"

namespace app {

class PostFxBench {
 public:
  explicit PostFxBench(const engine::PostProcessSettings& defaults);
  // Sets the look for frame n (before it is rendered).
  void Prepare(long n, engine::PostProcessSettings& settings) const;
  // Adds frame n's render time.
  void Record(long n, double seconds);
  void Print() const;

 private:
  std::array<engine::PostProcessSettings, 3> looks_;
  std::array<double, 3> seconds_{};
  std::array<long, 3> frames_{};
};

}  // namespace app
