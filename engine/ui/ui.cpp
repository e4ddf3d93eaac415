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

bool TakesPresses(const Widget* w) {
  return w->enabled && (ComponentCast<Button>(w) || ComponentCast<Slider>(w));
}

}  // namespace

float Ui::referenceScale() const {
  const Display& d = engine_.display();
  return std::min(float(d.width) / kReferenceWidth, float(d.height) / kReferenceHeight);
}

void Ui::Register(UiRect* r) {
  assert(r->registryIndex_ < 0 && "rect registered twice");
  r->registryIndex_ = int(rects_.size());
  rects_.push_back(r);
}

void Ui::Unregister(UiRect* r) {
  if (r->registryIndex_ < 0) return;
  assert(rects_[std::size_t(r->registryIndex_)] == r && "rect registered with another Ui");
  UiRect* last = rects_.back();
  rects_[std::size_t(r->registryIndex_)] = last;
  last->registryIndex_ = r->registryIndex_;
  rects_.pop_back();
  r->registryIndex_ = -1;
  if (r->visible_) {
    drawOrder_.erase(std::find(drawOrder_.begin(), drawOrder_.end(), r));
    r->visible_ = false;
  }
  if (pressTarget_ && &pressTarget_->rect() == r) pressTarget_ = nullptr;
}

void Ui::Update() {
  Layout();
  HandlePointer();
}

void Ui::Layout() {
  drawOrder_.clear();
  layoutTree_.clear();
  for (UiRect* r : rects_) {
    r->visible_ = false;
    SceneObject* o = &r->object();
    if (!o->activeInHierarchy()) continue;
    auto [it, fresh] = layoutTree_.try_emplace(o, r);
    if (!fresh) {  // already reached as an ancestor (or a second rect on one object)
      if (!it->second) it->second = r;
      continue;
    }
    for (SceneObject* p = o->parent(); p && layoutTree_.try_emplace(p, nullptr).second;
         p = p->parent()) {
    }
  }
  if (layoutTree_.empty()) return;
  const Display& d = engine_.display();
  const Rect screen{{0, 0}, {float(d.width), float(d.height)}};
  const float scale = referenceScale();
  screenOrder_.clear();
  for (SceneObject* root : engine_.scene().roots())
    if (layoutTree_.count(root)) LayOutSubtree(*root, screen, scale, false);
  drawOrder_.insert(drawOrder_.end(), screenOrder_.begin(), screenOrder_.end());
}

void Ui::LayOutSubtree(SceneObject& o, const Rect& parent, float parentScale, bool inWorld) {
  const Rect* within = &parent;
  float scale = parentScale;
  if (UiRect* r = layoutTree_.find(&o)->second) {
    if (!r->LayOut(parent, parentScale)) return;  // hidden: so are its children
    r->visible_ = true;
    inWorld = inWorld || r->followWorld;
    (inWorld ? drawOrder_ : screenOrder_).push_back(r);
    within = &r->screenRect_;
    scale = r->pixelScale_;
  }
  for (SceneObject* child : o.children())
    if (layoutTree_.count(child)) LayOutSubtree(*child, *within, scale, inWorld);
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

  for (UiRect* r : rects_)
    for (Widget* w : r->widgets())
      if (auto* b = ComponentCast<Button>(w)) {
        b->hovered_ = b == under && b->interactable;
        b->pressed_ = b->hovered_ && b == button && in.GetPointer();
      } else if (auto* s = ComponentCast<Slider>(w)) {
        s->dragging_ = s == slider;
      }

  if (slider) {
    const Rect& track = slider->rect().screenRect();
    const float width = track.size().x;
    const float t = width > 0 ? std::clamp((pointer.x - track.min.x) / width, 0.f, 1.f) : 0.f;
    slider->SetValue(slider->minValue + t * (slider->maxValue - slider->minValue));
  }

  if (pressTarget_ && !in.GetPointer()) {  // released (possibly pressed in the same frame)
    pressTarget_ = nullptr;
    if (slider) slider->dragging_ = false;
    if (button && button == under && button->interactable) button->Click();
  }
}

}  // namespace engine
