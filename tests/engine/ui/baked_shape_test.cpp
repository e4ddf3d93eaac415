// Baked widget shapes: the layers' pixels, and the cache that bakes a style once it stays and
// bakes again when it changes.
#include "engine/ui/baked_shape.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A city label's panel: 82 x 40, dark and translucent, with a faint border and a shadow.
ShapeStyle LabelPanel() {
  ShapeStyle s;
  s.size = {82, 40};
  s.rounding = 8;
  s.top = {0.2f, 0.2f, 0.3f, 0.8f};
  s.bottom = {0.1f, 0.1f, 0.1f, 0.8f};
  s.border = {1, 1, 1, 0.5f};
  s.borderWidth = 2;
  s.shadowSpread = 16;
  s.shadowOffset = {0, 5};
  s.shadowAlpha = 0.25f;
  return s;
}

// The baked pixel at a point of the rect (its top-left at 0, 0).
Color At(const BakedShape& baked, Vec2 p) {
  const Vec2 pixel = p - baked.origin;
  return baked.sprite->Get(int(pixel.x), int(pixel.y));
}

TEST(BakedShape, LayersBlendAsTheyAreDrawn) {
  const ShapeStyle style = LabelPanel();
  const BakedShape baked = BakeShape(style);
  // The sprite holds the shadow: 8 pixels around, 5 more below and 5 less above.
  EXPECT_EQ(baked.origin, Vec2(-8, -3));
  EXPECT_EQ(baked.sprite->width(), 82 + 16);
  EXPECT_EQ(baked.sprite->height(), 40 + 16);

  // Inside: the fill over the shadow's solid core, which lets less of the scene through.
  const Color inside = At(baked, {41, 30});
  EXPECT_NEAR(inside.a, 1 - (1 - 0.8f) * (1 - 0.25f), 0.01f);
  // The shading runs from the top colour down to the bottom one.
  EXPECT_GT(At(baked, {41, 6}).b, At(baked, {41, 34}).b);
  // The border is lighter than the fill beside it.
  EXPECT_GT(At(baked, {41, 1.5f}).r, At(baked, {41, 6}).r + 0.1f);
  // Below the rect only the shadow: dark, fading out toward its end.
  const Color shadow = At(baked, {41, 42});
  EXPECT_LT(shadow.r, 0.01f);
  EXPECT_GT(shadow.a, 0.1f);
  EXPECT_LT(At(baked, {41, 52}).a, shadow.a);
  // A rounded corner leaves the rect's own corner pixel without the fill.
  EXPECT_LT(At(baked, {0.5f, 0.5f}).a, 0.3f);

  // Without a shadow or border: only the rect and its one-pixel fringe.
  ShapeStyle plain;
  plain.size = {64, 9};
  plain.rounding = 3.5f;
  plain.top = plain.bottom = {0, 0, 0, 0.9f};
  const BakedShape bar = BakeShape(plain);
  EXPECT_EQ(bar.origin, Vec2(-1, -1));
  EXPECT_EQ(bar.sprite->width(), 66);
  EXPECT_NEAR(At(bar, {32, 4.5f}).a, 0.9f, 0.01f);
  EXPECT_EQ(At(bar, {32, -0.5f}).a, 0);
}

TEST(BakedShape, AButtonFaceSitsOnItsLipAndSinksWhenPressed) {
  ShapeStyle raised;
  raised.size = {100, 50};
  raised.rounding = 8;
  raised.lip = {0.1f, 0.2f, 0.4f, 1};
  raised.lipTop = 4;
  raised.top = raised.bottom = {0.3f, 0.6f, 0.9f, 1};
  raised.faceBottom = 46;
  ShapeStyle pressed = raised;
  pressed.faceTop = 3;
  pressed.faceBottom = 49;
  const BakedShape up = BakeShape(raised), down = BakeShape(pressed);
  auto expectNear = [](const Color& got, const Color& want) {
    EXPECT_NEAR(got.r, want.r, 0.01f);
    EXPECT_NEAR(got.g, want.g, 0.01f);
    EXPECT_NEAR(got.b, want.b, 0.01f);
    EXPECT_NEAR(got.a, want.a, 0.01f);
  };
  expectNear(At(up, {50, 48}), raised.lip);  // the lip shows under a raised face
  expectNear(At(up, {50, 1.5f}), raised.top);
  expectNear(At(down, {50, 48}), raised.top);  // the pressed face covers it
  EXPECT_EQ(At(down, {50, 1.5f}).a, 0);        // and leaves the top rows clear
}

TEST(ShapeCache, BakesAStyleThatStaysAndAgainWhenItChanges) {
  ShapeCache cache;
  const ShapeStyle style = LabelPanel();
  EXPECT_FALSE(cache.Find(style).sprite);  // a first sight may be one frame of an animation
  cache.EndFrame();
  const SpritePtr baked = cache.Find(style).sprite;
  ASSERT_TRUE(baked);
  // Rects at other places differ in the float rounding of their size, not in their look.
  ShapeStyle elsewhere = style;
  elsewhere.size += Vec2(0.0001f, -0.0001f);
  EXPECT_EQ(cache.Find(elsewhere).sprite, baked);
  cache.EndFrame();
  EXPECT_EQ(cache.Find(style).sprite, baked);

  // A change of any part is a new shape, baked when it stays in turn.
  ShapeStyle hovered = style;
  hovered.top.r += 0.1f;
  EXPECT_FALSE(cache.Find(hovered).sprite);
  cache.EndFrame();
  const SpritePtr rebaked = cache.Find(hovered).sprite;
  ASSERT_TRUE(rebaked);
  EXPECT_NE(rebaked, baked);
  EXPECT_NE(rebaked->Get(20, 20), baked->Get(20, 20));
}

TEST(ShapeCache, ForgetsStylesNoLongerDrawn) {
  ShapeCache cache;
  ShapeStyle kept = LabelPanel();
  cache.Find(kept);
  cache.EndFrame();
  ASSERT_TRUE(cache.Find(kept).sprite);
  // A panel growing frame by frame leaves no trail of sizes, nor is it ever baked.
  ShapeStyle growing = kept;
  for (int frame = 0; frame < 10; ++frame) {
    growing.size.x += 1;
    EXPECT_FALSE(cache.Find(growing).sprite);
    EXPECT_TRUE(cache.Find(kept).sprite);
    cache.EndFrame();
  }
  cache.Find(kept);
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 1u);
  // A baked shape lives a while after its last use, then goes.
  for (std::uint64_t frame = 0; frame < ShapeCache::kKeepFrames; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.size(), 1u);
  cache.EndFrame();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_FALSE(cache.Find(kept).sprite);
}

}  // namespace
}  // namespace engine
