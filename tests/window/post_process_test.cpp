// The post-processing chain in the real window: the sample scene with it off and on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "window/game_run.h"

namespace {

using Shot = window_test::Png;

Shot RunSample(const std::string& postfx) {
  std::filesystem::path shot;
  EXPECT_EQ(window_test::RunGame("postfx-" + postfx,
                                 "--sample --frames 30 --seed 1 --postfx " + postfx, shot),
            0);
  return window_test::LoadPng(shot);
}

TEST(PostProcessing, DarkensTheCornersAndLetsBrightPartsGlow) {
  const Shot off = RunSample("off"), on = RunSample("on");
  ASSERT_EQ(off.w, 1280);
  ASSERT_EQ(on.w, 1280);
  ASSERT_EQ(on.h, 720);
  // Vignette: both bottom corners (scene, no widgets there) clearly darker.
  for (int x0 : {0, on.w - 60})
    EXPECT_LT(on.Mean(x0, on.h - 60, x0 + 60, on.h), off.Mean(x0, off.h - 60, x0 + 60, off.h) - 20);
  // Bloom: the bright sky near the top edge gains light, the middle of the view loses none.
  EXPECT_GT(on.Mean(560, 0, 720, 30), off.Mean(560, 0, 720, 30) + 1);
  EXPECT_GE(on.Mean(440, 210, 840, 510), off.Mean(440, 210, 840, 510));
}

// The vignette comes with the glow's tap by default and is worked out per pixel under lens
// distortion (all effects): both ways the corners darken alike.
TEST(PostProcessing, DarkensTheCornersWithAndWithoutLensDistortion) {
  const Shot off = RunSample("off"), on = RunSample("on"), all = RunSample("all");
  ASSERT_EQ(off.w, 1280);
  ASSERT_EQ(on.w, 1280);
  ASSERT_EQ(all.w, 1280);
  for (int x0 : {0, off.w - 60}) {
    const double plain = off.Mean(x0, off.h - 60, x0 + 60, off.h);
    const double withGlow = on.Mean(x0, on.h - 60, x0 + 60, on.h);
    const double perPixel = all.Mean(x0, all.h - 60, x0 + 60, all.h);
    EXPECT_LT(withGlow, plain - 20);
    EXPECT_LT(perPixel, plain - 20);
    EXPECT_NEAR(perPixel, withGlow, 12);
  }
}

TEST(PostProcessing, FrameRateReadoutIsDrawnOnTop) {
  const Shot on = RunSample("on");
  ASSERT_EQ(on.w, 1280);
  // White digits in the top-right corner, untouched by the darkened corner under them.
  long white = 0;
  for (int y = 20; y < 60; ++y)
    for (int x = on.w - 120; x < on.w - 20; ++x) {
      const unsigned char* c = on.at(x, y);
      if (c[0] > 235 && c[1] > 235 && c[2] > 235) ++white;
    }
  EXPECT_GT(white, 40);
}

}  // namespace
