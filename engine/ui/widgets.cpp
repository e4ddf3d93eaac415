// Widget behaviour that game code calls directly: rect lookup, button clicks, slider values.
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Widget::Awake() {
  rect_ = object().GetComponent<UiRect>();
  if (!rect_) rect_ = &object().AddComponent<UiRect>();
  rect_->widgets_.push_back(this);
}

void Button::Click() {
  // A copy: a listener may add listeners to this very button.
  const auto listeners = onClick;
  for (const auto& f : listeners) f();
}

void Slider::SetValue(float v) {
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  const auto listeners = onValueChanged;
  for (const auto& f : listeners) f(value_);
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return range != 0 ? std::clamp((value_ - minValue) / range, 0.f, 1.f) : 0.f;
}

}  // namespace engine
