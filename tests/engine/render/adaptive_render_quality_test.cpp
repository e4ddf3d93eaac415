// The adaptive render quality: antialiasing goes first, then the scale steps down to its
// lowest while over budget and back up with room; it holds inside the band between, and a
// single slow frame changes nothing.
#include "engine/render/adaptive_render_quality.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Level = AdaptiveRenderQuality::Level;
constexpr double kBudget = 1.0 / 60;
constexpr int kWindow = int(AdaptiveRenderQuality::kWindow);

// Feeds the same frame time n times; returns the last level.
Level Feed(AdaptiveRenderQuality& q, double seconds, int n) {
  Level level = q.level();
  for (int i = 0; i < n; ++i) level = q.Update(seconds, kBudget);
  return level;
}

void ExpectLevel(const Level& level, float scale, bool antialiasing) {
  EXPECT_FLOAT_EQ(level.renderScale, scale);
  EXPECT_EQ(level.antialiasing, antialiasing);
}

TEST(AdaptiveRenderQualityTest, StepsDownOverBudgetToTheLowestAndBackUpWithRoom) {
  AdaptiveRenderQuality q;
  ExpectLevel(Feed(q, 0.005, 10 * kWindow), 1, true);  // room to spare: never past full
  ExpectLevel(Feed(q, 0.030, kWindow - 1), 1, true);   // a change waits for a whole window
  ExpectLevel(Feed(q, 0.030, 1), 1, false);
  ExpectLevel(Feed(q, 0.030, kWindow), 0.9f, false);
  ExpectLevel(Feed(q, 0.030, 100 * kWindow), AdaptiveRenderQuality::kLowestScale, false);
  ExpectLevel(Feed(q, 0.005, kWindow), 0.6f, false);
  ExpectLevel(Feed(q, 0.005, 100 * kWindow), 1, true);
}

TEST(AdaptiveRenderQualityTest, HoldsInsideTheBandAndIgnoresASingleSlowFrame) {
  AdaptiveRenderQuality q;
  Feed(q, 0.030, 2 * kWindow);
  ExpectLevel(q.level(), 0.9f, false);
  ExpectLevel(Feed(q, 0.9 * kBudget, 50 * kWindow), 0.9f, false);  // no flip-flop
  Feed(q, 0.9 * kBudget, kWindow - 1);
  ExpectLevel(q.Update(0.5, kBudget), 0.9f, false);  // one hitch in a window
}

}  // namespace
}  // namespace engine
