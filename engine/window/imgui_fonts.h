// The widget fonts: DejaVu Sans regular and bold, each baked at a few sizes into ImGui's atlas.
#pragma once

#include <imgui/imgui.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct WidgetFonts {
  // Pixels. Text is drawn from the smallest baked size not below its own, so glyphs are only
  // ever shrunk a little (bilinear smooths that), never blown up, up to the largest size.
  static constexpr std::array<float, 4> kBakedSizes = {16, 24, 36, 54};
  std::array<ImFont*, kBakedSizes.size()> regular{};
  std::array<ImFont*, kBakedSizes.size()> bold{};  // the regular faces when bold is missing

  ImFont* Pick(bool boldFace, float pixels) const;
};

// Adds the fonts to io's atlas (before the renderer backend builds the font texture). Falls
// back to ImGui's built-in font, with a log line, when the font files are missing.
WidgetFonts LoadWidgetFonts(ImGuiIO& io);

// The one-channel glyph atlas as four pages, one a channel of an RGBA image: page p holds
// the rows from p x stride on, and each runs on past the next page's top by the tallest
// glyph, so every glyph lies whole in the page its top row is in. One RGBA texture then holds
// the glyphs in the space of a one-channel one, next to the colour sprites (SpriteTextures).
struct GlyphPages {
  static constexpr int kPages = 4;
  int width = 0, height = 0;        // pixels of a page
  int stride = 0;                   // atlas rows from one page's top to the next
  std::vector<std::uint32_t> rgba;  // width x height; page p in byte p of each pixel

  // The page of a glyph whose top is at atlas v (0..1 over atlasHeight rows).
  int PageOf(float v, int atlasHeight) const;
  // Atlas uv -> uv in the page (0..1 over width x height), u moved up by 2 x (page + 1) so the
  // widget program tells the page from u alone.
  ImVec2 InPage(ImVec2 uv, int page, int atlasHeight) const;
};
// `tallest`: rows of the tallest glyph with its padding. Page heights are rounded up to a
// multiple of 8 rows.
GlyphPages PackGlyphPages(const unsigned char* alpha, int width, int height, int tallest);

// Makes the font texture the glyph pages (RGBA, filtered bilinearly) and moves the fonts' glyphs
// and the white pixel there. Call once the OpenGL backend has created the font texture, before the
// atlas pixels are cleared.
void MakeGlyphPageTexture(ImGuiIO& io);

}  // namespace engine
