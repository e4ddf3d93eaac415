// The widget system's frame: layout in hierarchy order, hit tests, clicks and slider drags.
#include "engine/ui/ui.h"

#include <algorithm>
#include <cassert>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Each frame Update lays out the rects, then handles the pointer against that layout. Layout walks
// a flattened plan of the active rects, which Plan rebuilds when the set of rects or the scene's
// structure changes, and writes drawOrder_. Hit tests read drawOrder_ backwards, so what is drawn
// last is hit first. A press lives across frames in raw pointers, which Unregister clears when
// their rect goes.
bool TakesPresses(const Widget* w) {
  return w->enabled && (ComponentCast<Button>(w) || ComponentCast<Slider>(w));
}

}  // namespace

float Ui::referenceScale() const {
  const Display& d = engine_.display();
  // The smaller ratio wins so the whole reference layout fits: a 1920 x 720 window gives min(1.5,
  // 1) = 1.
  return std::min(float(d.width) / kReferenceWidth, float(d.height) / kReferenceHeight);
}

void Ui::Register(UiRect* r) {
  assert(r->registryIndex_ < 0 && "rect registered twice");
  r->registryIndex_ = int(rects_.size());
  rects_.push_back(r);
  planned_ = false;
}

void Ui::Unregister(UiRect* r) {
  if (r->registryIndex_ < 0) return;
  assert(rects_[std::size_t(r->registryIndex_)] == r && "rect registered with another Ui");
  // The last rect moves into the freed slot, so nothing else shifts. The index of r is reset only
  // after the move, because r may itself be the last.
  UiRect* last = rects_.back();
  rects_[std::size_t(r->registryIndex_)] = last;
  last->registryIndex_ = r->registryIndex_;
  rects_.pop_back();
  r->registryIndex_ = -1;
  planned_ = false;
  // visible_ is set exactly for the rects in drawOrder_, so the find succeeds.
  if (r->visible_) {
    drawOrder_.erase(std::find(drawOrder_.begin(), drawOrder_.end(), r));
    r->visible_ = false;
  }
  if (pressTarget_ && &pressTarget_->rect() == r) pressTarget_ = nullptr;
  if (hoveredButton_ && &hoveredButton_->rect() == r) hoveredButton_ = nullptr;
  if (draggedSlider_ && &draggedSlider_->rect() == r) draggedSlider_ = nullptr;
}

void Ui::Update() {
  Layout();
  HandlePointer();
}

void Ui::Layout() {
  for (UiRect* r : drawOrder_) r->visible_ = false;
  drawOrder_.clear();
  if (!planned_ || plannedStructure_ != engine_.scene().structureCount()) Plan();
  if (plan_.empty()) return;
  const Display& d = engine_.display();
  const Rect screen{{0, 0}, {float(d.width), float(d.height)}};
  const float scale = referenceScale();
  screenOrder_.clear();
  // Parents precede children in the plan, so a parent's rect and scale are already this frame's
  // when a child reads them. If entry 0 has end 3 and is hidden, the walk resumes at entry 3.
  for (std::size_t i = 0; i < plan_.size();) {
    PlanEntry& entry = plan_[i];
    const PlanEntry* up = entry.parent == kNoParent ? nullptr : &plan_[entry.parent];
    UiRect* r = entry.rect;
    if (!r->LayOut(up ? up->rect->screenRect_ : screen, up ? up->rect->pixelScale_ : scale)) {
      i = entry.end;  // hidden: so are its children
      continue;
    }
    r->visible_ = true;
    entry.inWorld = (up && up->inWorld) || r->followWorld;
    (entry.inWorld ? drawOrder_ : screenOrder_).push_back(r);
    ++i;
  }
  drawOrder_.insert(drawOrder_.end(), screenOrder_.begin(), screenOrder_.end());
}

void Ui::Plan() {
  plan_.clear();
  // Set before the early return below, so a scene with no active rects isn't planned again each
  // frame.
  planned_ = true;
  plannedStructure_ = engine_.scene().structureCount();
  // A new number outdates every object's old mark without a pass to clear them.
  ++layoutPass_;
  bool any = false;
  for (UiRect* r : rects_) {
    SceneObject* o = &r->object();
    if (!o->activeInHierarchy()) continue;
    any = true;
    if (o->uiLayoutPass_ == layoutPass_) {  // reached as an ancestor (or a second rect)
      if (!o->uiLayoutRect_) o->uiLayoutRect_ = r;
      continue;
    }
    o->uiLayoutPass_ = layoutPass_;
    o->uiLayoutRect_ = r;
    // Stops at the first marked ancestor, since everything above it is marked too. The null rect
    // replaces one left by an earlier pass.
    for (SceneObject* p = o->parent(); p && p->uiLayoutPass_ != layoutPass_; p = p->parent()) {
      p->uiLayoutPass_ = layoutPass_;
      p->uiLayoutRect_ = nullptr;
    }
  }
  if (!any) return;
  for (SceneObject* root : engine_.scene().roots())
    if (root->uiLayoutPass_ == layoutPass_) PlanSubtree(*root, kNoParent);
}

void Ui::PlanSubtree(SceneObject& o, std::uint32_t parent) {
  std::uint32_t self = parent;
  if (UiRect* r = o.uiLayoutRect_) {
    // An index rather than a pointer, because the recursion may reallocate plan_. Without a rect
    // here, self stays the parent's entry and the children attach to that.
    self = std::uint32_t(plan_.size());
    plan_.push_back({r, parent, 0, false});
  }
  for (SceneObject* child : o.children())
    if (child->uiLayoutPass_ == layoutPass_) PlanSubtree(*child, self);
  if (self != parent) plan_[self].end = std::uint32_t(plan_.size());
}

Widget* Ui::WidgetAt(const Vec2& p) const {
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    const UiRect* r = *it;
    // Checked again here: game code may hide a panel after this frame's layout.
    if (!r->object().activeInHierarchy() || !r->screenRect_.Contains(p)) continue;
    const auto& widgets = r->widgets();
    for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
      if ((*w)->raycastTarget && (*w)->enabled) return *w;
  }
  return nullptr;
}

bool Ui::IsOverWidget(const Vec2& p) const { return WidgetAt(p) != nullptr; }

bool Ui::IsPointerOverWidget() const { return IsOverWidget(engine_.input().pointerPosition()); }

Widget* Ui::PressHandlerAt(const Vec2& p) const {
  Widget* hit = WidgetAt(p);
  if (!hit) return nullptr;
  if (TakesPresses(hit)) return hit;
  // Starts at the hit widget's own object, so an Image beside a Button on one object presses that
  // Button.
  for (const SceneObject* o = &hit->object(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* w = ComponentCast<Widget>(c.get()); w && TakesPresses(w)) return w;
  return nullptr;
}

void Ui::HandlePointer() {
  const Input& in = engine_.input();
  const Vec2 pointer = in.pointerPosition();
  if (pressTarget_ && !pressTarget_->rect().visible()) pressTarget_ = nullptr;  // hidden mid-press
  Widget* under = PressHandlerAt(pointer);
  if (in.GetPointerDown()) pressTarget_ = under;
  auto* slider = ComponentCast<Slider>(pressTarget_);
  auto* button = ComponentCast<Button>(pressTarget_);

  // Only the widget under the pointer is hovered and only the pressed slider drags, so just
  // last frame's and this frame's need their flags set.
  auto* hover = ComponentCast<Button>(under);
  if (hoveredButton_ && hoveredButton_ != hover)
    hoveredButton_->hovered_ = hoveredButton_->pressed_ = false;
  hoveredButton_ = hover;
  if (hover) {
    hover->hovered_ = hover->interactable;
    // Sliding off a held button clears the pressed look, and sliding back restores it.
    hover->pressed_ = hover->hovered_ && hover == button && in.GetPointer();
  }
  if (draggedSlider_ && draggedSlider_ != slider) draggedSlider_->dragging_ = false;
  draggedSlider_ = slider;
  if (slider) slider->dragging_ = true;

  // Runs before the release below, so the final pointer position still counts. On a track from 100
  // to 300, a pointer at 250 gives t = 0.75, or 7.5 in a 0 to 10 range.
  if (slider) {
    const Rect& track = slider->rect().screenRect();
    const float width = track.size().x;
    const float t = width > 0 ? std::clamp((pointer.x - track.min.x) / width, 0.f, 1.f) : 0.f;
    slider->SetValue(slider->minValue + t * (slider->maxValue - slider->minValue));
  }

  // Press state is cleared before Click runs the listeners. Releasing away from the pressed button
  // cancels the click.
  if (pressTarget_ && !in.GetPointer()) {  // released (possibly pressed in the same frame)
    pressTarget_ = nullptr;
    if (slider) slider->dragging_ = false;
    draggedSlider_ = nullptr;
    if (button && button == under && button->interactable) button->Click();
  }
}

}  // namespace engine
