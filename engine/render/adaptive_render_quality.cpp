// The adaptive render quality: the median frame time of a window of frames against the budget.
#include "engine/render/adaptive_render_quality.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kOverBudget = 1.05;
// One step up costs a quarter more pixels (or the edge smoothing pass), so only a
// comfortable margin steps up, and a level does not flip back and forth.
constexpr double kRoomToGrow = 0.6;
const int kLastStep = 1 + int(std::lround((1 - AdaptiveRenderQuality::kLowestScale) /
                                          AdaptiveRenderQuality::kScaleStep));
}  // namespace

AdaptiveRenderQuality::Level AdaptiveRenderQuality::level() const {
  return {1 - kScaleStep * float(std::max(step_ - 1, 0)), step_ == 0};
}

AdaptiveRenderQuality::Level AdaptiveRenderQuality::Update(double frameSeconds,
                                                           double budgetSeconds) {
  frames_[count_++] = frameSeconds;
  if (count_ < kWindow) return level();
  count_ = 0;
  auto middle = frames_.begin() + kWindow / 2;
  std::nth_element(frames_.begin(), middle, frames_.end());
  if (*middle > budgetSeconds * kOverBudget) step_ = std::min(step_ + 1, kLastStep);
  if (*middle < budgetSeconds * kRoomToGrow) step_ = std::max(step_ - 1, 0);
  return level();
}

}  // namespace engine
