// The shape's layers as signed distances, blended per pixel, and the cache of baked shapes.
#include "engine/ui/baked_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Signed distance to the rect [min, max] with corners rounded by r (negative inside).
float RoundedBoxDistance(Vec2 p, Vec2 min, Vec2 max, float r) {
  const Vec2 q = glm::abs(p - (min + max) * 0.5f) - ((max - min) * 0.5f - r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

bool HasShadow(const ShapeStyle& s) { return s.shadowAlpha > 0 && s.shadowSpread > 0; }

}  // namespace

Rect ShapeBounds(const ShapeStyle& s) {
  Vec2 lo(-1), hi = s.size + 1.f;  // the anti-aliased fringes of the fill and the border
  if (HasShadow(s)) {
    lo = glm::min(lo, s.shadowOffset - s.shadowSpread / 2);
    hi = glm::max(hi, s.size + s.shadowOffset + s.shadowSpread / 2);
  }
  return {glm::floor(lo), glm::ceil(hi)};
}

BakedShape BakeShape(const ShapeStyle& s) {
  const Vec2 size = s.size;
  const Vec2 faceMin(0, s.faceTop), faceMax(size.x, s.faceBottom > 0 ? s.faceBottom : size.y);
  const Vec2 lipMin(0, s.lipTop);
  // The rounding limits of the draw-list primitives: a filled rect rounds at most half its
  // size less a pixel, its border line runs a pixel inside the edge, the shadow at most half.
  auto filledRounding = [&](Vec2 min, Vec2 max) {
    const Vec2 extent = max - min;
    return std::max(0.f, std::min({s.rounding, extent.x / 2 - 1, extent.y / 2 - 1}));
  };
  const float faceRounding = filledRounding(faceMin, faceMax);
  const float lipRounding = filledRounding(lipMin, size);
  const Vec2 lineMin = faceMin + 1.f, lineMax = faceMax - 1.f;
  const float lineRounding = filledRounding(lineMin, lineMax);
  const float shadowRounding = std::clamp(s.rounding, 0.f, std::min(size.x, size.y) / 2);
  const float inner = -s.shadowSpread / 3, outer = s.shadowSpread / 2;
  const float faceHeight = faceMax.y - faceMin.y;
  const Rect bounds = ShapeBounds(s);
  const Vec2 extent = bounds.size();
  auto sprite = std::make_shared<Sprite>(int(extent.x), int(extent.y));
  // Edges as the primitives' fringe: from half a pixel outside the outline to half inside.
  auto filled = [](float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); };
  for (int y = 0; y < sprite->height(); ++y) {
    for (int x = 0; x < sprite->width(); ++x) {
      const Vec2 p = bounds.min + Vec2(float(x) + 0.5f, float(y) + 0.5f);
      Vec3 rgb(0);  // premultiplied by a
      float a = 0;
      auto over = [&](const Color& c, float alpha) {
        rgb = c.rgb() * alpha + rgb * (1 - alpha);
        a = alpha + a * (1 - alpha);
      };
      if (HasShadow(s)) {
        const float d =
            RoundedBoxDistance(p, s.shadowOffset, size + s.shadowOffset, shadowRounding);
        over({0, 0, 0, 1}, s.shadowAlpha * std::clamp((outer - d) / (outer - inner), 0.f, 1.f));
      }
      if (s.lip.a > 0)
        over(s.lip, s.lip.a * filled(RoundedBoxDistance(p, lipMin, size, lipRounding)));
      const Vec3 shade = glm::mix(s.top.rgb(), s.bottom.rgb(),
                                  std::clamp((p.y - faceMin.y) / faceHeight, 0.f, 1.f));
      over({shade.x, shade.y, shade.z},
           s.top.a * filled(RoundedBoxDistance(p, faceMin, faceMax, faceRounding)));
      if (s.border.a > 0) {
        const float d = std::abs(RoundedBoxDistance(p, lineMin, lineMax, lineRounding));
        over(s.border, s.border.a * std::clamp(s.borderWidth / 2 + 0.5f - d, 0.f, 1.f));
      }
      if (a > 0) sprite->Set(x, y, {rgb.x / a, rgb.y / a, rgb.z / a, a});
    }
  }
  return {sprite, bounds.min};
}

BakedShape ShapeCache::Find(ShapeStyle style) {
  style.size = glm::round(style.size * 16.f) / 16.f;
  for (Entry& e : entries_) {
    if (!(e.style == style)) continue;
    if (!e.baked.sprite && e.firstFrame < frame_) e.baked = BakeShape(style);
    e.lastFrame = frame_;
    return e.baked;
  }
  if (entries_.size() < kMaxStyles) entries_.push_back({style, {}, frame_, frame_});
  return {};
}

void ShapeCache::EndFrame() {
  std::erase_if(entries_, [&](const Entry& e) {
    const bool unused = e.lastFrame < frame_;
    return unused && (!e.baked.sprite || frame_ - e.lastFrame > kKeepFrames);
  });
  ++frame_;
}

}  // namespace engine
