// The widget fonts: DejaVu Sans regular and bold, each baked at a few sizes into ImGui's atlas.
#pragma once

#include <imgui/imgui.h>

#include <array>

namespace engine {

struct WidgetFonts {
  // Pixels. Text is drawn from the smallest baked size not below its own, so glyphs are only
  // ever shrunk a little (mipmaps smooth that), never blown up, up to the largest size.
  static constexpr std::array<float, 4> kBakedSizes = {16, 24, 36, 54};
  std::array<ImFont*, kBakedSizes.size()> regular{};
  std::array<ImFont*, kBakedSizes.size()> bold{};  // the regular faces when bold is missing

  ImFont* Pick(bool boldFace, float pixels) const;
};

// Adds the fonts to io's atlas (before the renderer backend builds the font texture). Falls
// back to ImGui's built-in font, with a log line, when the font files are missing.
WidgetFonts LoadWidgetFonts(ImGuiIO& io);

// Makes the font texture a single channel with mipmaps, so text drawn below a baked size
// stays smooth. Call once the OpenGL backend has created the font texture, before the atlas
// pixels are cleared.
void MipmapFontTexture(const ImGuiIO& io);

}  // namespace engine
