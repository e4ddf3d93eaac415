// Runs the game's window backend under Xvfb and checks the pixels of its screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
};

Png Load(const fs::path& file) {
  Png p;
  int n = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
  if (data) {
    p.rgb.assign(data, data + std::size_t(p.w) * p.h * 3);
    stbi_image_free(data);
  }
  return p;
}

fs::path RunGame(const std::string& name, const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("pomerin-window-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "shot.png";
  const std::string cmd = std::string(POMERIN_GAME_EXE) + " " + args + " --data-dir " +
                          (dir / "data").string() + " --screenshot " + shot.string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return shot;
}

// Fraction of pixels in a region for which pred holds.
template <class Pred>
double Share(const Png& p, int x0, int y0, int x1, int y1, Pred pred) {
  long hit = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all) {
      const unsigned char* c = p.at(x, y);
      if (pred(c[0], c[1], c[2])) ++hit;
    }
  return all ? double(hit) / all : 0;
}

TEST(WindowBackend, SampleSceneRendersGroundObjectsAndWidgets) {
  const fs::path shot = RunGame("sample", "--sample --frames 40 --seed 1");
  ASSERT_TRUE(fs::exists(shot));
  const Png p = Load(shot);
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 720);

  // Not one flat colour.
  const double same = Share(p, 0, 0, p.w, p.h, [&](int r, int g, int b) {
    const unsigned char* c0 = p.at(0, 0);
    return r == c0[0] && g == c0[1] && b == c0[2];
  });
  EXPECT_LT(same, 0.5);
  // The grass ground fills much of the lower half.
  const double ground = Share(p, 0, p.h / 2, p.w, p.h,
                              [](int r, int g, int b) { return g > r + 15 && g > b + 15; });
  EXPECT_GT(ground, 0.25);
  // The sky gradient is at the top (blue-ish, bright).
  const double sky = Share(p, 400, 0, p.w, 40, [](int r, int, int b) { return b > r && b > 120; });
  EXPECT_GT(sky, 0.5);
  // Lit objects: warm roofs / the orange spinner and bright walls stand out of the ground.
  const double warm = Share(p, 0, 0, p.w, p.h, [](int r, int g, int b) { return r > g + 40 && r > b + 60; });
  EXPECT_GT(warm, 0.002);
  // The dark widget panel sits in the top-left corner.
  const double panel = Share(p, 40, 40, 380, 250, [](int r, int g, int b) { return r + g + b < 200; });
  EXPECT_GT(panel, 0.4);
}

TEST(WindowBackend, RejectsUnknownOptions) {
  const std::string cmd = std::string(POMERIN_GAME_EXE) + " --no-such-option > /dev/null 2>&1";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
