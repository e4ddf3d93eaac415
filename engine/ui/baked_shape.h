// Small widget shapes (a rounded rect with its gradient, border and soft shadow) rasterised
// once into a sprite: a software rasteriser draws one textured quad far cheaper than the
// hundreds of thin, overlapping triangles of the shape itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/ui/sprite.h"

namespace engine {

// The look of the shape, in window pixels: what the widget drawer would otherwise build from
// draw-list primitives (with their rounding limits), so both draw the same picture.
struct ShapeStyle {
  Vec2 size{0};  // of the rect, without the shadow
  float rounding = 0;
  // The face: the rect's whole width from faceTop to faceBottom (pixels down from the rect's
  // top; a bottom of 0 means the rect's own), filled shading down from top to bottom (alpha of
  // top), with a border line one pixel inside its edge.
  float faceTop = 0, faceBottom = 0;
  Color top{0, 0, 0, 0}, bottom{0, 0, 0, 0};
  Color border{0, 0, 0, 0};
  float borderWidth = 1;
  // A button's lip: a plain rounded rect under the face, from lipTop to the rect's bottom.
  Color lip{0, 0, 0, 0};
  float lipTop = 0;
  // A blurred dark copy under the rect: fading from shadowAlpha at a third of shadowSpread
  // inside it to nothing at half of shadowSpread outside, moved by shadowOffset.
  float shadowSpread = 0;
  Vec2 shadowOffset{0};
  float shadowAlpha = 0;

  bool operator==(const ShapeStyle&) const = default;
};

struct BakedShape {
  SpritePtr sprite;
  // Whole pixels from the rect's top-left to the sprite's (negative: it has a margin).
  Vec2 origin{0};
};

// The whole pixels the shape touches, from the rect's top-left (y down).
Rect ShapeBounds(const ShapeStyle& style);
// Costs about a microsecond for each 20 pixels of ShapeBounds.
BakedShape BakeShape(const ShapeStyle& style);

// Baked shapes by style, kept while they are drawn. A style seen for the first time (a panel
// growing in an animation has a new size every frame) is left to the caller's primitives, so
// only shapes that stay as they are get baked.
class ShapeCache {
 public:
  // Frames a baked shape outlives its last use.
  static constexpr std::uint64_t kKeepFrames = 120;

  // At most this many styles at once; past it, new styles stay unbaked.
  static constexpr std::size_t kMaxStyles = 48;

  // The shape for style, or an empty one the first frame the style is asked for. Sizes count
  // to 1/16 of a pixel: rects at different screen places differ in float rounding.
  BakedShape Find(ShapeStyle style);
  // Ends a frame: drops the styles not asked for lately.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    ShapeStyle style;
    BakedShape baked;  // empty until it was asked for in two frames
    std::uint64_t firstFrame = 0, lastFrame = 0;
  };
  std::vector<Entry> entries_;  // few: the labels over a city share their style
  std::uint64_t frame_ = 1;
};

}  // namespace engine
