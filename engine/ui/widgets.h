// Widget components: Text, Image, Button, Slider, Panel. Each needs a UiRect on its object
// (added on Awake when missing). Game code sets their state; the window backend draws them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace engine {

class UiRect;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Widget : public Component {
 public:
  bool raycastTarget = true;  // counts for "pointer over a widget" and receives presses
  void Awake() override;
  UiRect& rect() const { return *rect_; }

 private:
  UiRect* rect_ = nullptr;
};

class Text : public Widget {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 24;  // reference pixels
  Color color{1, 1, 1, 1};
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  bool richText = true;  // honours <color=...> markup
  bool bold = false;
  bool shadow = true;  // a soft drop shadow keeps text readable over the 3D scene
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Widget {
 public:
  Color color{1, 1, 1, 1};
  SpritePtr sprite;      // null: a plain colour rectangle
  float fillAmount = 1;  // 0..1, drawn as a partial fill along fillMethod
  FillMethod fillMethod = FillMethod::None;
  float cornerRadius = 0;  // reference pixels
};

class Panel : public Widget {
 public:
  Color background{0.08f, 0.1f, 0.14f, 0.85f};
  float cornerRadius = 10;
  Color border{1, 1, 1, 0.12f};
};

class Button : public Widget {
 public:
  std::string label;  // drawn centred; may be empty when children draw the face
  float fontSize = 22;
  Color color{0.2f, 0.45f, 0.85f, 1};
  Color labelColor{1, 1, 1, 1};
  SpritePtr icon;
  float cornerRadius = 8;
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
  void Click();  // runs the listeners (as a completed press does)

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

 private:
  friend class Ui;
  bool hovered_ = false;
  bool pressed_ = false;
};

class Slider : public Widget {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Color trackColor{0.2f, 0.22f, 0.26f, 1};
  Color fillColor{0.3f, 0.7f, 0.4f, 1};
  Color handleColor{1, 1, 1, 1};
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds with wholeNumbers); listeners run when the value changes.
  void SetValue(float v);
  float normalizedValue() const;
  bool dragging() const { return dragging_; }

 private:
  friend class Ui;
  float value_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
