// Tests of the seeded random generator: replay per seed and the bounds of every draw.
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Checks that a seed fixes the whole sequence of draws and that every kind of draw keeps its
// bounds. MixedDraws interleaves the three kinds on one generator, so a replay matches only if
// each kind advances the state alike.
std::vector<float> MixedDraws(Random& random) {
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(random.Range(0, 1000)));
    draws.push_back(random.Range(-5.f, 5.f));
    draws.push_back(random.Value());
  }
  return draws;
}

TEST(RandomTest, ASeedReplaysTheSameSequence) {
  Random a(42), b(42), other(43);
  const std::vector<float> first = MixedDraws(a);
  EXPECT_EQ(first, MixedDraws(b));
  EXPECT_NE(first, MixedDraws(other));
  // Seeding again must restart the sequence, even after 150 draws.
  a.Seed(42);
  EXPECT_EQ(first, MixedDraws(a));
}

// Computed here, not by std distributions, so these hold on every standard library.
TEST(RandomTest, DrawsArePinnedForASeed) {
  // Exact values, so a change to the algorithm or to how Range uses it fails here even if replay
  // still works.
  Random random(7);
  const int a = random.Range(0, 100);
  const int b = random.Range(0, 100);
  const int c = random.Range(0, 100);
  EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({15, 50, 78}));
}

TEST(RandomTest, WholeRangesCoverEveryValueAndExcludeTheMaximum) {
  Random random(1);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(random.Range(-2, 3));
  EXPECT_EQ(seen, std::set<int>({-2, -1, 0, 1, 2}));
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int.
    const int wide = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
}

TEST(RandomTest, AnEmptyWholeRangeGivesItsMinimum) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A reversed range counts as empty too and gives its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, FloatDrawsStayWithinTheirInclusiveBounds) {
  Random random(3);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.f);
    ASSERT_LE(value, 1.f);
    sum += value;
    const float ranged = random.Range(0.1f, 0.3f);
    ASSERT_GE(ranged, 0.1f);
    ASSERT_LE(ranged, 0.3f);
  }
  // The mean of 10000 even draws strays by about 0.003, so 0.02 catches only a real bias.
  EXPECT_NEAR(sum / 10000, 0.5, 0.02);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace engine
