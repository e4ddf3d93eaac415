// The post-processing chain in the real window: the sample scene with it off and on.
#include <gtest/gtest.h>
#include <stb/stb_image.h>  // the implementation is compiled in sample_scene_test.cpp

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // Mean of all channels over a region, 0..255.
  double Mean(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) sum += rgb[(std::size_t(y) * w + x) * 3 + c];
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
  }
};

Shot RunSample(const std::string& postfx) {
  const fs::path dir = fs::temp_directory_path() / ("pomerin-postfx-" + postfx);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "shot.png";
  const std::string cmd = std::string(POMERIN_GAME_EXE) + " --sample --frames 30 --seed 1" +
                          " --postfx " + postfx + " --data-dir " + (dir / "data").string() +
                          " --screenshot " + file.string() + " > " + (dir / "out.txt").string() +
                          " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Shot s;
  int n = 0;
  if (unsigned char* data = stbi_load(file.c_str(), &s.w, &s.h, &n, 3)) {
    s.rgb.assign(data, data + std::size_t(s.w) * s.h * 3);
    stbi_image_free(data);
  }
  return s;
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

TEST(PostProcessing, FrameRateReadoutIsDrawnOnTop) {
  const Shot on = RunSample("on");
  ASSERT_EQ(on.w, 1280);
  // White digits in the top-right corner, untouched by the darkened corner under them.
  long white = 0;
  for (int y = 20; y < 60; ++y)
    for (int x = on.w - 120; x < on.w - 20; ++x) {
      const unsigned char* c = &on.rgb[(std::size_t(y) * on.w + x) * 3];
      if (c[0] > 235 && c[1] > 235 && c[2] > 235) ++white;
    }
  EXPECT_GT(white, 40);
}

}  // namespace
