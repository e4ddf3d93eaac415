// The widget system: lays out every visible rect each frame, tells whether the pointer is over
// a widget, and turns presses into button clicks and slider drags.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class Engine;
class SceneObject;
class UiRect;
class Widget;
class Button;
class Slider;

class Ui {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  explicit Ui(Engine& engine) : engine_(engine) {}

  // The player's text size: every Text and Button label is drawn this much larger (1: as
  // authored). Rects keep their size; text wraps inside them between words, and a word wider
  // than its rect shrinks the text back toward its authored size instead of being cut.
  float textScale = 1;

  // Called by the frame loop before components' Update: layout, hover, press, click, drag.
  void Update();
  // Lays out every visible rect now, so drawOrder() reflects panels shown or hidden since the
  // frame began (a state dump taken mid-frame).
  void Layout();

  // Whether the pointer (or the given screen point) is over a visible raycast-target widget.
  bool IsPointerOverWidget() const;
  bool IsOverWidget(const Vec2& screenPoint) const;
  // The topmost visible raycast-target widget under a screen point, or null.
  Widget* WidgetAt(const Vec2& screenPoint) const;

  // Visible rects in drawing order (parents before children, siblings in order), rects pinned
  // to a world position and their children first, so labels over the map never cover the
  // screen's own panels.
  const std::vector<UiRect*>& drawOrder() const { return drawOrder_; }
  // Reference pixel -> window pixel.
  float referenceScale() const;

  // Called by UiRect's Awake and OnDestroy; both O(1) apart from leaving the draw order.
  void Register(UiRect* r);
  void Unregister(UiRect* r);

 private:
  // One active rect of the layout's walk, in drawing order.
  struct PlanEntry {
    UiRect* rect;
    std::uint32_t parent;  // entry of the nearest ancestor rect, or kNoParent
    std::uint32_t end;     // one past the last entry of its subtree
    bool inWorld;          // of this frame: it or an ancestor follows a world point
  };
  static constexpr std::uint32_t kNoParent = ~std::uint32_t(0);
  // Finds the active rects and their nesting (walking from every rect up and then down from
  // the roots); kept until the scene's structure or the set of rects changes.
  void Plan();
  void PlanSubtree(SceneObject& o, std::uint32_t parent);
  // The Button or Slider that a press at the point goes to: the widget hit, or the nearest
  // one up its object's parents (a button's icon or label presses the button).
  Widget* PressHandlerAt(const Vec2& screenPoint) const;
  void HandlePointer();

  Engine& engine_;
  std::vector<UiRect*> rects_;
  std::vector<UiRect*> drawOrder_;
  std::vector<UiRect*> screenOrder_;  // scratch of Layout: screen-space rects, drawn last
  std::vector<PlanEntry> plan_;
  bool planned_ = false;              // false once a rect comes or goes
  std::uint64_t plannedStructure_ = 0;  // the scene's structureCount() the plan was made at
  // Numbers the plan's passes: objects with an active rect, or on the way up to one, carry the
  // number of the pass that reached them (and their rect).
  std::uint64_t layoutPass_ = 0;
  Widget* pressTarget_ = nullptr;  // widget under the press, cleared on release
  Button* hoveredButton_ = nullptr;  // the one button whose hover and press flags may be set
  Slider* draggedSlider_ = nullptr;  // the one slider that may be dragging
};

}  // namespace engine
