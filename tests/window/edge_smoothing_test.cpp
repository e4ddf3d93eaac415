// The composite pass's edge smoothing: aliased edges near the axes come out nearer their true
// coverage and steeper ones no further from it, while flat areas and the sides of a thin line
// are left as they are.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/post_process.h"
#include "engine/window/gl_post_chain.h"
#include "window/hidden_gl_window.h"

namespace engine {
namespace {

constexpr int kW = 96, kH = 64;
constexpr float kDark = 0.1f, kLight = 0.9f;

// Grey levels, row 0 at the bottom as GL keeps them.
using Picture = std::vector<float>;

class EdgeSmoothingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl_.ok()) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(gl_.window(), &w, &h);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
  }

  // The picture through the post chain with only the edge smoothing on.
  static Picture Smoothed(const Picture& scene) {
    std::vector<std::uint32_t> rgba(scene.size());
    for (std::size_t i = 0; i < scene.size(); ++i) {
      const auto grey = std::uint32_t(std::lround(scene[i] * 255));
      rgba[i] = 0xff000000u | grey << 16 | grey << 8 | grey;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    PostProcessSettings settings;
    settings.enabled = false;
    {
      GlPostChain chain;
      chain.Apply(settings, true, 0, texture, kW, kH, kW, kH);
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glDeleteTextures(1, &texture);
    Picture out(scene.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = float(rgba[i] >> 8 & 0xff) / 255;
    return out;
  }

  window_test::HiddenGlWindow gl_{"edges", kW, kH};
};

// Each pixel's share of light where `light` holds, over `samples` x `samples` points in it.
Picture Draw(const std::function<bool(float, float)>& light, int samples) {
  Picture p(std::size_t(kW * kH));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int lit = 0;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx)
          lit += light(float(x) + (float(sx) + 0.5f) / float(samples),
                       float(y) + (float(sy) + 0.5f) / float(samples));
      const float share = float(lit) / float(samples * samples);
      p[std::size_t(y * kW + x)] = std::round((kDark + (kLight - kDark) * share) * 255) / 255;
    }
  return p;
}

// Mean distance from the truth as the eye sees it, each pixel's 3 x 3 neighbourhood together
// (a stair step shows, an edge blended a little wider than its coverage does not), away from
// the picture's border (clamped reads there).
float Error(const Picture& p, const Picture& truth) {
  double sum = 0;
  int n = 0;
  for (int y = 8; y < kH - 8; ++y)
    for (int x = 8; x < kW - 8; ++x, ++n) {
      float near = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const auto i = std::size_t((y + dy) * kW + x + dx);
          near += p[i] - truth[i];
        }
      sum += std::abs(near) / 9;
    }
  return float(sum / n);
}

// Pixels of `out` that differ from `in` where in's 3 x 3 block around them is all one value.
int ChangedWhereFlat(const Picture& in, const Picture& out) {
  int changed = 0;
  for (int y = 1; y < kH - 1; ++y)
    for (int x = 1; x < kW - 1; ++x) {
      const float v = in[std::size_t(y * kW + x)];
      bool flat = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          flat = flat && in[std::size_t((y + dy) * kW + x + dx)] == v;
      changed += flat && out[std::size_t(y * kW + x)] != v;
    }
  return changed;
}

// A half-plane's edge through the picture's centre (moved off the pixel centres), `degrees`
// from the x axis.
std::function<bool(float, float)> HalfPlane(float degrees) {
  const float a = degrees * 3.14159265f / 180;
  return [a](float x, float y) {
    return (x - kW / 2.f - 0.3f) * std::sin(a) - (y - kH / 2.f - 0.2f) * std::cos(a) > 0;
  };
}

TEST_F(EdgeSmoothingTest, AliasedEdgesComeOutNearerTheirCoverage) {
  // Long stair steps show most: edges near the axes, rising and falling.
  for (float degrees : {4.f, 8.f, 82.f, 86.f, 94.f, 98.f, 172.f, 176.f}) {
    SCOPED_TRACE(degrees);
    const Picture aliased = Draw(HalfPlane(degrees), 1), truth = Draw(HalfPlane(degrees), 16);
    const Picture smoothed = Smoothed(aliased);
    const float before = Error(aliased, truth);
    EXPECT_LT(Error(smoothed, truth), before * 0.6f) << "from " << before;
    EXPECT_EQ(ChangedWhereFlat(aliased, smoothed), 0);
  }
  // Steeper steps are short, and the blend along them keeps close to the coverage too.
  for (float degrees : {27.f, 45.f, 63.f, 117.f, 135.f, 153.f}) {
    SCOPED_TRACE(degrees);
    const Picture aliased = Draw(HalfPlane(degrees), 1), truth = Draw(HalfPlane(degrees), 16);
    const float before = Error(aliased, truth), after = Error(Smoothed(aliased), truth);
    EXPECT_LT(after, before * 1.1f) << "from " << before;
  }
}

TEST_F(EdgeSmoothingTest, FlatAreasAndThinLinesKeepTheirPixels) {
  const Picture flat = Draw([](float, float) { return false; }, 1);
  EXPECT_EQ(ChangedWhereFlat(flat, Smoothed(flat)), 0);
  // A horizontal line a pixel thick: smoothing along it must not smear it into its sides.
  const Picture line = Draw([](float, float y) { return y >= 30 && y < 31; }, 1);
  const Picture out = Smoothed(line);
  for (int x = 8; x < kW - 8; ++x) {
    EXPECT_NEAR(out[std::size_t(30 * kW + x)], kLight, 1.5f / 255) << x;
    EXPECT_NEAR(out[std::size_t(29 * kW + x)], kDark, 1.5f / 255) << x;
  }
}

}  // namespace
}  // namespace engine
