// Draws the visible widgets (panels, images, buttons, sliders, text) with ImGui's draw lists.
#pragma once

#include "engine/math.h"
#include "engine/ui/baked_shape.h"
#include "engine/window/imgui_atlas_program.h"
#include "engine/window/imgui_fonts.h"
#include "engine/window/imgui_math.h"
#include "engine/window/imgui_sprite_textures.h"

namespace engine {

class Ui;
class UiRect;
class Panel;
class Image;
class Button;
class Slider;
class Text;

// Reads widget state only; hit testing and clicks belong to Ui. Owns the sprite textures, so
// it lives and dies with the GL context.
class WidgetDrawer {
 public:
  explicit WidgetDrawer(WidgetFonts fonts) : fonts_(fonts) {}

  // Call between ImGui::NewFrame and ImGui::Render, with ImGui's display size set to the
  // drawable size in pixels. Draws onto the background draw list in Ui's drawing order.
  void Draw(const Ui& ui, int drawableW, int drawableH);

 private:
  // A rect in ImGui pixels (top-left origin) with the rect's reference -> pixel scale.
  struct Box {
    ImVec2 min, max;
    float scale;
  };
  void DrawPanel(ImDrawList& draw, const Panel& panel, const Box& box);
  void DrawImage(ImDrawList& draw, const Image& image, const Box& box);
  void DrawButton(ImDrawList& draw, const Button& button, const Box& box);
  void DrawSlider(ImDrawList& draw, const Slider& slider, const Box& box);
  void DrawText(ImDrawList& draw, const Text& text, const Box& box);
  // The shape as one quad of its baked pixels, with its rect's top-left at min moved to a
  // whole pixel; false when it is not baked (yet), so the caller draws it itself.
  bool DrawBaked(ImDrawList& draw, const ShapeStyle& style, ImVec2 min);
  // The shape baked when it can be, from draw-list primitives otherwise.
  void DrawShape(ImDrawList& draw, const ShapeStyle& style, ImVec2 min);

  WidgetFonts fonts_;
  SpriteTextures sprites_;
  AtlasProgram atlasProgram_{sprites_};
  ShapeCache shapes_;
  float textScale_ = 1;  // Ui::textScale of the frame being drawn
};

}  // namespace engine
