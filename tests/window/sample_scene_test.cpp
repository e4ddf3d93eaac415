// Runs the game's window backend under Xvfb and checks the pixels of its screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;
using window_test::Png;

TEST(WindowBackend, SampleSceneRendersGroundObjectsAndWidgets) {
  fs::path shot;
  ASSERT_EQ(window_test::RunGame("sample", "--sample --frames 40 --seed 1", shot), 0);
  const Png p = window_test::LoadPng(shot);
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 720);

  // Not one flat colour.
  const double same = p.Share(0, 0, p.w, p.h, [&](int r, int g, int b) {
    const unsigned char* c0 = p.at(0, 0);
    return r == c0[0] && g == c0[1] && b == c0[2];
  });
  EXPECT_LT(same, 0.5);
  // The grass ground fills much of the lower half.
  const double ground = p.Share(0, p.h / 2, p.w, p.h,
                              [](int r, int g, int b) { return g > r + 15 && g > b + 15; });
  EXPECT_GT(ground, 0.25);
  // The sky gradient is at the top (blue-ish, bright).
  const double sky = p.Share(400, 0, p.w, 40, [](int r, int, int b) { return b > r && b > 120; });
  EXPECT_GT(sky, 0.5);
  // Lit objects: warm roofs / the orange spinner and bright walls stand out of the ground.
  const double warm = p.Share(0, 0, p.w, p.h, [](int r, int g, int b) { return r > g + 40 && r > b + 60; });
  EXPECT_GT(warm, 0.002);
  // The dark widget panel sits in the top-left corner.
  const double panel = p.Share(40, 40, 380, 250, [](int r, int g, int b) { return r + g + b < 200; });
  EXPECT_GT(panel, 0.4);
}

TEST(WindowBackend, RejectsUnknownOptions) {
  const std::string cmd = std::string(POMERIN_GAME_EXE) + " --no-such-option > /dev/null 2>&1";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
