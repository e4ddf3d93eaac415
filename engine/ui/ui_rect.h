// Where a widget sits: anchors and offsets in the 1280 x 720 reference layout, relative to
// the parent's rect (or the screen), or pinned to its object's world position.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace engine {

class Widget;

// Layout, in window pixels with s the parent's pixel scale (Ui::referenceScale() times every
// ancestor rect's scale):
//   span  = the anchors' part of the parent rect (zero for a single anchor point)
//   pivot = spanMin + pivot * span + anchoredPosition * s
//   size  = (span + sizeDelta * s) * scale, placed so the pivot keeps its point
// so `scale` grows or shrinks the rect (and its children) about its pivot.
class UiRect : public Component {
 public:
  // Fractions of the parent rect (0,0 bottom-left .. 1,1 top-right).
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};  // reference pixels from the anchor point to the pivot
  Vec2 sizeDelta{100, 100};  // reference pixels added to the anchors' span
  float scale = 1;

  // World anchoring: the rect's anchor point follows the screen projection of the object's
  // world position plus worldOffset; hidden when behind the camera or, unless keepOnScreen,
  // more than its own size off the edges of its parent (the screen, for a root rect).
  bool followWorld = false;
  Vec3 worldOffset{0};
  // A world-anchored rect near the edge of its parent (the screen, for a root rect) slides
  // back inside it: a panel over a building at the top of the view stays readable.
  bool keepOnScreen = false;

  void Awake() override;
  void OnDestroy() override;

  // Screen rectangle in window pixels (origin bottom-left), computed by Ui each frame.
  const Rect& screenRect() const { return screenRect_; }
  bool visible() const { return visible_; }  // laid out this frame (active, on screen)
  // Reference pixel -> window pixel for this rect's contents (its own scale included).
  float pixelScale() const { return pixelScale_; }
  // The widgets on this object, in the order they were added; they live as long as the rect.
  const std::vector<Widget*>& widgets() const { return widgets_; }

  // Convenience placements.
  UiRect& Anchor(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
  }
  UiRect& Stretch() {  // fill the parent
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    return *this;
  }

 private:
  friend class Ui;
  friend class Widget;
  // Places the rect inside parent (window pixels); false when a world-anchored rect has no
  // camera or lies behind it.
  bool LayOut(const Rect& parent, float parentScale);

  Rect screenRect_;
  bool visible_ = false;
  float pixelScale_ = 1;    // reference pixel -> window pixel, incl. parents' scale
  int registryIndex_ = -1;  // slot in Ui's list while registered
  std::vector<Widget*> widgets_;
};

}  // namespace engine
