// The look of each widget: panels with soft shadows, raised buttons, sliders with a round
// knob, filled images and shadowed text, all scaled with the rect's pixel scale.
#include "engine/window/widget_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "engine/window/imgui_shapes.h"
#include "engine/window/imgui_text.h"

namespace engine {

void WidgetDrawer::Draw(const Ui& ui, int drawableW, int drawableH) {
  ImDrawList& draw = *ImGui::GetBackgroundDrawList();
  const auto width = float(drawableW), height = float(drawableH);
  textScale_ = ui.textScale;
  atlasProgram_.Begin(draw);
  for (const UiRect* rect : ui.drawOrder()) {
    // Checked again: game code may hide an object after this frame's layout.
    if (!rect->object().activeInHierarchy()) continue;
    const Rect& r = rect->screenRect();
    const Box box{{r.min.x, height - r.max.y}, {r.max.x, height - r.min.y}, rect->pixelScale()};
    if (box.max.x <= box.min.x || box.max.y <= box.min.y) continue;
    if (box.max.x < 0 || box.min.x > width || box.max.y < 0 || box.min.y > height) continue;
    for (const Widget* widget : rect->widgets()) {
      if (!widget->enabled) continue;
      if (auto* panel = dynamic_cast<const Panel*>(widget))
        DrawPanel(draw, *panel, box);
      else if (auto* image = dynamic_cast<const Image*>(widget))
        DrawImage(draw, *image, box);
      else if (auto* button = dynamic_cast<const Button*>(widget))
        DrawButton(draw, *button, box);
      else if (auto* slider = dynamic_cast<const Slider*>(widget))
        DrawSlider(draw, *slider, box);
      else if (auto* text = dynamic_cast<const Text*>(widget))
        DrawText(draw, *text, box);
    }
  }
  atlasProgram_.End(draw);
  shapes_.EndFrame();
  sprites_.DropExpired();
}

bool WidgetDrawer::DrawBaked(ImDrawList& draw, const ShapeStyle& style, ImVec2 min) {
  // Square ones are few triangles already; larger ones would hold up the frame they are baked in.
  if (style.rounding < 0.5f) return false;
  constexpr float kLargestArea = 100000;  // pixels
  const Vec2 extent = ShapeBounds(style).size();
  if (extent.x * extent.y > kLargestArea) return false;
  const BakedShape baked = shapes_.Find(style);
  if (!baked.sprite) return false;
  SpriteImage image = sprites_.GetInAtlas(baked.sprite);
  // One too large for the atlas, or without room there, has a texture of its own: a switch of
  // texture for each of a few screen panels costs less than their triangles.
  const bool small =
      std::max(baked.sprite->width(), baked.sprite->height()) <= SpriteTextures::kCell;
  if (!image.texture && !small) image = sprites_.Get(baked.sprite);
  if (!image.texture) return false;
  const ImVec2 at(std::round(min.x) + baked.origin.x, std::round(min.y) + baked.origin.y);
  draw.AddImage(image.texture, at,
                at + ImVec2(float(baked.sprite->width()), float(baked.sprite->height())), image.uv0,
                image.uv1);
  return true;
}

void WidgetDrawer::DrawShape(ImDrawList& draw, const ShapeStyle& style, ImVec2 min) {
  if (DrawBaked(draw, style, min)) return;
  const ImVec2 max(min.x + style.size.x, min.y + style.size.y);
  SoftShadow(draw, min, max, style.rounding, style.shadowSpread,
             ImVec2(style.shadowOffset.x, style.shadowOffset.y), style.shadowAlpha);
  if (style.lip.a > 0)
    draw.AddRectFilled(min + ImVec2(0, style.lipTop), max, ToImColor(style.lip), style.rounding);
  const ImVec2 faceMin = min + ImVec2(0, style.faceTop);
  const ImVec2 faceMax(max.x, style.faceBottom > 0 ? min.y + style.faceBottom : max.y);
  FillGradient(draw, faceMin, faceMax, style.top, style.bottom, style.rounding);
  if (style.border.a > 0) {
    const ImVec2 inset(0.5f, 0.5f);  // a 1-pixel line lands on whole pixels
    draw.AddRect(faceMin + inset, faceMax - inset, ToImColor(style.border), style.rounding, 0,
                 style.borderWidth);
  }
}

void WidgetDrawer::DrawPanel(ImDrawList& draw, const Panel& panel, const Box& box) {
  const float s = box.scale;
  const Color& bg = panel.background;
  ShapeStyle style;
  style.size = Vec2(box.max.x - box.min.x, box.max.y - box.min.y);
  style.rounding = panel.cornerRadius * s;
  style.top = Lighter(bg, 0.08f);
  style.bottom = bg;
  style.border = panel.border;
  style.borderWidth = std::max(1.f, std::round(1.5f * s));
  style.shadowSpread = 16 * s;
  style.shadowOffset = Vec2(0, 5 * s);
  style.shadowAlpha = 0.4f * bg.a * bg.a;
  // Panels come baked (the labels over the city by the hundred, and the screen's own).
  DrawShape(draw, style, box.min);
}

void WidgetDrawer::DrawImage(ImDrawList& draw, const Image& image, const Box& box) {
  const bool partial = image.fillMethod != FillMethod::None && image.fillAmount < 1;
  const float amount = std::max(0.f, image.fillAmount);
  if (partial && amount <= 0) return;
  const SpriteImage sprite = image.sprite ? sprites_.Get(image.sprite) : SpriteImage{};
  const ImTextureID texture = sprite.texture;
  const ImU32 color = ToImColor(image.color);
  const ImVec2 size = box.max - box.min;
  // The rounding ImGui draws the whole rect with: at most half its size less a pixel.
  const float drawn = std::max(
      0.f, std::min({image.cornerRadius * box.scale, size.x * 0.5f - 1, size.y * 0.5f - 1}));
  // The image over [min, max] with the sprite's uv cut to match, rounded on the given corners.
  auto part = [&](ImVec2 min, ImVec2 max, ImDrawFlags corners) {
    if (texture) {
      const auto uvAt = [&](ImVec2 p) {
        const ImVec2 t = (p - box.min) / (box.max - box.min);
        return sprite.uv0 + (sprite.uv1 - sprite.uv0) * t;
      };
      draw.AddImageRounded(texture, min, max, uvAt(min), uvAt(max), color, drawn, corners);
    } else {
      draw.AddRectFilled(min, max, color, drawn, corners);
    }
  };
  auto whole = [&] { part(box.min, box.max, ImDrawFlags_None); };
  if (!partial) {
    // A plain rounded rect (a bar's back) comes baked as well.
    ShapeStyle style;
    style.size = Vec2(size.x, size.y);
    style.rounding = drawn;
    style.top = style.bottom = image.color;
    if (!texture && DrawBaked(draw, style, box.min)) return;
    whole();
    return;
  }

  // A fill is the image cut to size, not clipped: each clip rect starts a new draw command,
  // whose state the software rasteriser keeps a copy of. The cut end is square until it
  // reaches the far end's rounding, and a fill shorter than its rounding rounds less.
  auto cut = [&](ImVec2 min, ImVec2 max, float length, float full, ImDrawFlags nearCorners) {
    part(min, max, length > full - drawn ? ImDrawFlags_None : nearCorners);
  };
  switch (image.fillMethod) {
    case FillMethod::Horizontal: {  // left to right: the image stays put, its right part hidden
      const float w = size.x * amount;
      cut(box.min, ImVec2(box.min.x + w, box.max.y), w, size.x, ImDrawFlags_RoundCornersLeft);
      break;
    }
    case FillMethod::Vertical: {  // bottom to top
      const float h = size.y * amount;
      cut(ImVec2(box.min.x, box.max.y - h), box.max, h, size.y, ImDrawFlags_RoundCornersBottom);
      break;
    }
    case FillMethod::Radial360:
      if (texture) {
        RadialFill(draw, box.min, box.max, amount, color, texture, sprite.uv0, sprite.uv1);
      } else {
        const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        RadialFill(draw, box.min, box.max, amount, color, ImGui::GetIO().Fonts->TexID, white,
                   white);
      }
      break;
    case FillMethod::None:
      break;
  }
}

void WidgetDrawer::DrawButton(ImDrawList& draw, const Button& button, const Box& box) {
  const float s = box.scale;
  const float rounding = button.cornerRadius * s;
  Color face = button.color;
  if (!button.interactable)
    face = Greyed(face);
  else if (button.pressed())
    face = Darker(face, 0.82f);
  else if (button.hovered())
    face = Lighter(face, 0.14f);

  // A raised face on a darker lip; pressing sinks the face onto the lip.
  const float lip = std::round(std::max(2.f, 4 * s));
  const float sink = button.pressed() ? std::round(lip * 0.7f) : 0;
  const ImVec2 faceMin = box.min + ImVec2(0, sink);
  const ImVec2 faceMax = ImVec2(box.max.x, box.max.y - lip + sink);
  ShapeStyle shape;
  shape.size = Vec2(box.max.x - box.min.x, box.max.y - box.min.y);
  shape.rounding = rounding;
  shape.faceTop = sink;
  shape.faceBottom = shape.size.y - lip + sink;
  shape.top = Lighter(face, 0.16f);
  shape.bottom = face;
  shape.border = {1, 1, 1, 0.2f * face.a};
  shape.borderWidth = std::max(1.f, std::round(s));
  shape.lip = Darker(face, 0.62f);
  shape.lipTop = lip;
  shape.shadowSpread = 10 * s;
  shape.shadowOffset = Vec2(0, 3 * s);
  shape.shadowAlpha = 0.35f * face.a * face.a;
  DrawShape(draw, shape, box.min);

  const float pad = std::max(rounding * 0.6f, 8 * s);
  ImVec2 contentMin = faceMin + ImVec2(pad, 0);
  const ImVec2 contentMax = faceMax - ImVec2(pad, 0);
  if (button.icon && button.icon->height() > 0) {
    const float iconH = (faceMax.y - faceMin.y) * 0.64f;
    const float iconW = iconH * float(button.icon->width()) / float(button.icon->height());
    const float left = button.label.empty() ? (faceMin.x + faceMax.x - iconW) * 0.5f : contentMin.x;
    const ImVec2 iconMin(left, (faceMin.y + faceMax.y - iconH) * 0.5f);
    const Color tint{1, 1, 1, button.interactable ? 1.f : 0.5f};
    const SpriteImage icon = sprites_.Get(button.icon);
    draw.AddImage(icon.texture, iconMin, iconMin + ImVec2(iconW, iconH), icon.uv0, icon.uv1,
                  ToImColor(tint));
    contentMin.x = left + iconW + 6 * s;
  }
  if (button.label.empty()) return;
  TextStyle style;
  style.size = button.fontSize * s * textScale_;
  style.minSize = std::min(style.size, button.fontSize * s);  // a larger text never cuts a word
  style.font = fonts_.Pick(true, style.size);
  style.color = button.labelColor;
  if (!button.interactable) style.color.a *= 0.6f;
  style.align = HAlign::Center;
  DrawWidgetText(draw, button.label, style, contentMin, contentMax);
}

void WidgetDrawer::DrawSlider(ImDrawList& draw, const Slider& slider, const Box& box) {
  const float s = box.scale;
  const ImVec2 size = box.max - box.min;
  const float cy = (box.min.y + box.max.y) * 0.5f;
  const float trackH = std::max(4.f, size.y * 0.34f);
  const ImVec2 trackMin(box.min.x, cy - trackH * 0.5f), trackMax(box.max.x, cy + trackH * 0.5f);
  const float rounding = trackH * 0.5f;
  // The knob sits where Ui maps the pointer: the value runs over the rect's whole width.
  const float knobX = box.min.x + slider.normalizedValue() * size.x;

  draw.AddRectFilled(trackMin, trackMax, ToImColor(slider.trackColor), rounding);
  draw.AddRect(trackMin, trackMax, ToImColor({0, 0, 0, 0.25f}), rounding, 0, std::max(1.f, s));
  if (knobX > trackMin.x) {
    const ImVec2 fillMax(std::max(knobX, trackMin.x + trackH), trackMax.y);
    FillGradient(draw, trackMin, fillMax, Lighter(slider.fillColor, 0.18f), slider.fillColor,
                 rounding);
  }
  const float radius = size.y * (slider.dragging() ? 0.5f : 0.46f);
  const ImVec2 knob(knobX, cy);
  draw.AddCircleFilled(knob + ImVec2(0, 2.5f * s), radius + s, ToImColor({0, 0, 0, 0.3f}));
  draw.AddCircleFilled(knob, radius, ToImColor(slider.handleColor));
  draw.AddCircle(knob, radius - 0.5f, ToImColor({0, 0, 0, 0.18f}), 0, std::max(1.f, s));
  draw.AddCircleFilled(knob, radius * 0.36f, ToImColor(slider.fillColor));
}

void WidgetDrawer::DrawText(ImDrawList& draw, const Text& text, const Box& box) {
  TextStyle style;
  style.size = text.fontSize * box.scale * textScale_;
  style.minSize = std::min(style.size, text.fontSize * box.scale);
  style.font = fonts_.Pick(text.bold, style.size);
  style.color = text.color;
  style.align = text.align;
  style.valign = text.valign;
  style.richText = text.richText;
  style.shadow = text.shadow;
  DrawWidgetText(draw, text.text, style, box.min, box.max);
}

}  // namespace engine
