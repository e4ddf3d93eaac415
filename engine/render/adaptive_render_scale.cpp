// The adaptive render scale: the median frame time of a window of frames against the budget.
#include "engine/render/adaptive_render_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kOverBudget = 1.05;
// Pixels go with the square of the scale: one step up costs about a quarter more at 0.7, so
// only a comfortable margin steps up, and a scale does not flip back and forth.
constexpr double kRoomToGrow = 0.7;
}  // namespace

float AdaptiveRenderScale::Update(double frameSeconds, double budgetSeconds) {
  frames_[count_++] = frameSeconds;
  if (count_ < kWindow) return scale_;
  count_ = 0;
  auto middle = frames_.begin() + kWindow / 2;
  std::nth_element(frames_.begin(), middle, frames_.end());
  float next = scale_;
  if (*middle > budgetSeconds * kOverBudget) next -= kStep;
  if (*middle < budgetSeconds * kRoomToGrow) next += kStep;
  // Whole steps from 1, so the same scales (and target sizes) come back.
  scale_ = std::clamp(1 - float(std::lround((1 - next) / kStep)) * kStep, kLowest, 1.f);
  return scale_;
}

}  // namespace engine
