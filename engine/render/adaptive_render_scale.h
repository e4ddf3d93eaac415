// Chooses the share of the window's pixels the 3D scene is drawn at from the frame times: a
// lower scale while frames take longer than the budget, back up once there is room again.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class AdaptiveRenderScale {
 public:
  static constexpr float kLowest = 0.5f;
  static constexpr float kStep = 0.1f;  // the scene target is remade on a change: few of them
  static constexpr std::size_t kWindow = 20;  // frames judged together

  // Adds one frame's time (seconds) against the budget (seconds, > 0); returns the scale to
  // draw the next frame at (kLowest .. 1, whole steps from 1). Every kWindow frames the median
  // of them decides, so a single slow frame changes nothing.
  float Update(double frameSeconds, double budgetSeconds);
  float scale() const { return scale_; }

 private:
  float scale_ = 1;
  std::array<double, kWindow> frames_{};
  std::size_t count_ = 0;
};

}  // namespace engine
