// Sprite drawing: hard edges on whole pixels, soft anti-aliased edges, blending, versions.
#include "engine/ui/sprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(Sprite, RectOnWholePixelsHasHardEdges) {
  Sprite s(8, 8);
  s.FillRect({2, 1}, {5, 4}, kRed);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(s.Get(x, y), inside ? kRed : Color(0, 0, 0, 0)) << x << "," << y;
    }
  EXPECT_EQ(s.pixels()[1 * 8 + 2], 0xff0000ffu);  // red in the lowest byte
}

TEST(Sprite, ShapeEdgesAreAntiAliasedByCoverage) {
  Sprite s(32, 32);
  s.FillCircle({16.5f, 16.5f}, 10.f, kRed);  // centred on pixel (16, 16)
  EXPECT_EQ(s.Get(16, 16).a, 1);
  EXPECT_EQ(s.Get(1, 1).a, 0);
  const float edge = s.Get(26, 16).a;  // its centre lies on the circle: half covered
  EXPECT_GT(edge, 0.3f);
  EXPECT_LT(edge, 0.7f);

  Sprite line(16, 16);
  line.Line({2, 8}, {14, 8}, 2, kBlue);
  EXPECT_EQ(line.Get(8, 7).a, 1);
  EXPECT_EQ(line.Get(8, 5).a, 0);

  // Both windings of a triangle fill it.
  for (bool clockwise : {true, false}) {
    Sprite t(16, 16);
    if (clockwise)
      t.FillTriangle({2, 2}, {14, 2}, {8, 14}, kRed);
    else
      t.FillTriangle({2, 2}, {8, 14}, {14, 2}, kRed);
    EXPECT_EQ(t.Get(8, 6).a, 1) << clockwise;
    EXPECT_EQ(t.Get(1, 14).a, 0) << clockwise;
  }
}

TEST(Sprite, TranslucentShapesBlendOverThePixels) {
  Sprite s(4, 4);
  s.Clear(kRed);
  s.FillRect({0, 0}, {4, 4}, Color(0, 0, 1, 0.5f));
  const Color c = s.Get(1, 1);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0.5f, 0.01f);
  EXPECT_EQ(c.a, 1);

  Sprite empty(4, 4);  // over transparent pixels the colour stays pure
  empty.FillRect({0, 0}, {4, 4}, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(empty.Get(0, 0).b, 1);
  EXPECT_NEAR(empty.Get(0, 0).a, 0.5f, 0.01f);
}

TEST(Sprite, EveryChangeBumpsTheVersion) {
  Sprite s(4, 4);
  auto v = s.version();
  s.Set(0, 0, kRed);
  EXPECT_GT(s.version(), v);
  v = s.version();
  s.StrokeCircle({2, 2}, 1.5f, 1, kBlue);
  EXPECT_GT(s.version(), v);
  v = s.version();
  s.FillRoundedRect({0, 0}, {4, 4}, 1, kBlue);
  EXPECT_GT(s.version(), v);
  v = s.version();
  s.Get(0, 0);
  EXPECT_EQ(s.version(), v);
}

}  // namespace
}  // namespace engine
