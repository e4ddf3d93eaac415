// Chooses how finely the 3D scene is drawn from the frame times: while frames take longer
// than the budget it first stops antialiasing, then lowers the share of the window's pixels
// drawn; with room again it goes back up the same steps.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

class AdaptiveRenderQuality {
 public:
  static constexpr float kLowestScale = 0.5f;
  static constexpr float kScaleStep = 0.1f;   // the scene target is remade on a change
  static constexpr std::size_t kWindow = 20;  // frames judged together

  struct Level {
    float renderScale = 1;  // kLowestScale .. 1
    bool antialiasing = true;
    bool operator==(const Level&) const = default;
  };

  // Adds one frame's time (seconds) against the budget (seconds, > 0); returns the level to
  // draw the next frame at. Every kWindow frames the median of them decides, so a single slow
  // frame changes nothing.
  Level Update(double frameSeconds, double budgetSeconds);
  Level level() const;

 private:
  int step_ = 0;  // 0 full quality, 1 no antialiasing, then one scale step each
  std::array<double, kWindow> frames_{};
  std::size_t count_ = 0;
};

}  // namespace engine
