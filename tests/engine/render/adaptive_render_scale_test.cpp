// The adaptive render scale: steps down while over budget, back up with room, never past its
// bounds, holds inside the band between, and a single slow frame changes nothing.
#include <gtest/gtest.h>

#include "engine/render/adaptive_render_scale.h"

namespace engine {
namespace {

constexpr double kBudget = 1.0 / 60;
constexpr int kWindow = int(AdaptiveRenderScale::kWindow);

// Feeds the same frame time n times; returns the last scale.
float Feed(AdaptiveRenderScale& s, double seconds, int n) {
  float scale = s.scale();
  for (int i = 0; i < n; ++i) scale = s.Update(seconds, kBudget);
  return scale;
}

TEST(AdaptiveRenderScaleTest, StepsDownOverBudgetToTheLowestAndBackUpWithRoom) {
  AdaptiveRenderScale s;
  EXPECT_FLOAT_EQ(Feed(s, 0.010, 10 * kWindow), 1.f) << "room to spare never goes past full";
  EXPECT_FLOAT_EQ(Feed(s, 0.030, kWindow - 1), 1.f) << "a change waits for a whole window";
  EXPECT_FLOAT_EQ(Feed(s, 0.030, 1), 0.9f);
  EXPECT_FLOAT_EQ(Feed(s, 0.030, 100 * kWindow), AdaptiveRenderScale::kLowest);
  EXPECT_FLOAT_EQ(Feed(s, 0.005, kWindow), 0.6f);
  EXPECT_FLOAT_EQ(Feed(s, 0.005, 100 * kWindow), 1.f);
}

TEST(AdaptiveRenderScaleTest, HoldsInsideTheBandAndIgnoresASingleSlowFrame) {
  AdaptiveRenderScale s;
  ASSERT_FLOAT_EQ(Feed(s, 0.030, kWindow), 0.9f);
  EXPECT_FLOAT_EQ(Feed(s, 0.9 * kBudget, 50 * kWindow), 0.9f) << "inside the band: no flip-flop";
  Feed(s, 0.9 * kBudget, kWindow - 1);
  EXPECT_FLOAT_EQ(s.Update(0.5, kBudget), 0.9f) << "one hitch in a window";
}

}  // namespace
}  // namespace engine
