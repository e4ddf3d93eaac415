// A small RGBA image drawn in code (icons, faces); the window backend uploads it as needed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class Sprite {
 public:
  Sprite(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA8, row 0 at top; red in the lowest byte (bytes R, G, B, A in memory on little-endian
  // machines), colour not premultiplied. A new sprite is transparent.
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  std::uint64_t version() const { return version_; }  // bumps on every change

  void Clear(const Color& c);
  void Set(int x, int y, const Color& c);
  Color Get(int x, int y) const;
  // Anti-aliased shapes blended over the pixels, in pixel coordinates (origin top-left; pixel
  // (x, y) covers [x, x + 1) x [y, y + 1), so whole-number rect edges give hard edges).
  void FillCircle(Vec2 center, float radius, const Color& c);
  void FillRect(Vec2 min, Vec2 max, const Color& c);
  void FillRoundedRect(Vec2 min, Vec2 max, float radius, const Color& c);
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color);
  void StrokeCircle(Vec2 center, float radius, float width, const Color& c);
  void Line(Vec2 a, Vec2 b, float width, const Color& c);

 private:
  void Blend(int x, int y, const Color& c, float coverage);
  // Blends c over the pixels near [lo, hi] by the coverage of a signed distance in pixels.
  template <class Distance>
  void Fill(Vec2 lo, Vec2 hi, const Color& c, const Distance& distance);
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
  std::uint64_t version_ = 1;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
