// Sprite pixels and its anti-aliased shapes: each shape is a signed distance (pixels, negative
// inside) whose value at a pixel's centre gives that pixel's coverage.
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Pixels are stored as 32-bit words with red in the lowest byte and alpha in the highest, colour
// not premultiplied. Each shape method hands Fill a bounding box and a distance function; Fill
// clips the box to the sprite, turns distance into coverage and lets Blend composite the pixel.
// Clear, Set and Fill advance version_ once per call, so a changed number means the pixels may
// have changed.
std::uint32_t Pack(const Color& c) {
  auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Color Unpack(std::uint32_t p) {
  return Color::Rgb8(int(p & 0xff), int(p >> 8 & 0xff), int(p >> 16 & 0xff), int(p >> 24));
}

float BoxDistance(Vec2 p, Vec2 center, Vec2 half) {
  // q is how far p lies beyond each side. With half (4, 3), the offset (7, 7) gives q (3, 4) and
  // distance 5, while the centre gives -3.
  const Vec2 q = glm::abs(p - center) - half;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f);
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // Clamping h keeps the nearest point between the ends; a segment of zero length is measured as
  // the point a.
  const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return glm::length(pa - ba * h);
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Signed distance to a triangle of either winding.
float TriangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d =
      std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
  // Flips the edge tests for the opposite winding, so inside is positive either way.
  const float s = Cross(b - a, c - a) < 0 ? -1.f : 1.f;
  const bool inside =
      s * Cross(b - a, p - a) >= 0 && s * Cross(c - b, p - b) >= 0 && s * Cross(a - c, p - c) >= 0;
  return inside ? -d : d;
}

}  // namespace

Sprite::Sprite(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), 0) {
  assert(width > 0 && height > 0);
}

void Sprite::Clear(const Color& c) {
  std::fill(pixels_.begin(), pixels_.end(), Pack(c));
  ++version_;
}

void Sprite::Set(int x, int y, const Color& c) {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = Pack(c);
  ++version_;
}

Color Sprite::Get(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return Unpack(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
}

// Does no bounds check and leaves version_ alone; Fill clips the coordinates first and bumps the
// version once for the whole shape.
void Sprite::Blend(int x, int y, const Color& c, float coverage) {
  const float src = c.a * coverage;
  if (src <= 0) return;
  std::uint32_t& pixel = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
  const Color dst = Unpack(pixel);
  // Source-over: half-opaque paint on an opaque pixel keeps 0.5 of it and a is 1; on an empty
  // pixel below is 0 and the paint's own colour is kept. The early return above keeps a from being
  // zero in the division.
  const float below = dst.a * (1 - src);
  const float a = src + below;
  auto mix = [&](float s, float d) { return (s * src + d * below) / a; };
  pixel = Pack({mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), a});
}

template <class Distance>
void Sprite::Fill(Vec2 lo, Vec2 hi, const Color& c, const Distance& distance) {
  // One pixel of margin covers the anti-aliased fringe; clamped first so no cast overflows.
  const Vec2 size{float(width_), float(height_)};
  // The low corner may clamp to the full size but the high one only to size - 1, so a shape wholly
  // past the right or bottom edge gives an empty loop.
  lo = glm::clamp(glm::floor(lo) - 1.f, Vec2(0), size);
  hi = glm::clamp(glm::ceil(hi) + 1.f, Vec2(0), size - 1.f);
  const int x0 = int(lo.x), y0 = int(lo.y), x1 = int(hi.x), y1 = int(hi.y);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // A centre on the outline gets coverage 0.5, one half a pixel inside gets 1 and one half a
      // pixel outside gets 0.
      const float coverage = std::clamp(0.5f - distance(Vec2(x + 0.5f, y + 0.5f)), 0.f, 1.f);
      if (coverage > 0) Blend(x, y, c, coverage);
    }
  ++version_;
}

void Sprite::FillCircle(Vec2 center, float radius, const Color& c) {
  Fill(center - radius, center + radius, c,
       [&](Vec2 p) { return glm::length(p - center) - radius; });
}

void Sprite::FillRect(Vec2 min, Vec2 max, const Color& c) { FillRoundedRect(min, max, 0, c); }

void Sprite::FillRoundedRect(Vec2 min, Vec2 max, float radius, const Color& c) {
  const Vec2 center = (min + max) * 0.5f;
  const Vec2 half = glm::abs(max - min) * 0.5f;
  // At most half the shorter side: a 10 by 4 rect asked for radius 5 gets 2.
  const float r = std::clamp(radius, 0.f, std::min(half.x, half.y));
  Fill(glm::min(min, max), glm::max(min, max), c,
       [&](Vec2 p) { return BoxDistance(p, center, half - r) - r; });
}

void Sprite::FillTriangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
  Fill(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), color,
       [&](Vec2 p) { return TriangleDistance(p, a, b, c); });
}

void Sprite::StrokeCircle(Vec2 center, float radius, float width, const Color& c) {
  // The stroke straddles the radius: radius 10 with width 4 covers 8 to 12.
  const float outer = radius + width / 2;
  Fill(center - outer, center + outer, c,
       [&](Vec2 p) { return std::abs(glm::length(p - center) - radius) - width / 2; });
}

// Distance to the segment gives round ends that reach half a width past a and b; equal points draw
// a disc.
void Sprite::Line(Vec2 a, Vec2 b, float width, const Color& c) {
  const float half = width / 2;
  Fill(glm::min(a, b) - half, glm::max(a, b) + half, c,
       [&](Vec2 p) { return SegmentDistance(p, a, b) - half; });
}

}  // namespace engine
