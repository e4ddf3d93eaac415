// Loads DejaVu Sans into ImGui's font atlas and makes the atlas texture four glyph pages.
#include "engine/window/imgui_fonts.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Latin-1 and Latin Extended-A (Turkish, Polish, Czech... names on the score board), general
// punctuation (dashes, quotes, bullet, ellipsis), currency signs, the four arrows, the minus
// sign and the common geometric shapes (squares, triangles, circles).
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x205E, 0x20A0, 0x20CF, 0x2190,
                                    0x2193, 0x2212, 0x2212, 0x25A0, 0x25CF, 0};

// The face at every baked size, or false when the file is missing.
bool AddFace(ImGuiIO& io, const char* file,
             std::array<ImFont*, WidgetFonts::kBakedSizes.size()>& out) {
  const std::filesystem::path path = std::filesystem::path(kFontDir) / file;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    ImFontConfig config;
    // Each size is drawn at most 1.5x smaller than baked, which bilinear filtering smooths,
    // so no oversampling is needed (it would triple the atlas).
    config.OversampleH = 1;
    config.OversampleV = 1;
    out[i] = io.Fonts->AddFontFromFileTTF(path.c_str(), WidgetFonts::kBakedSizes[i], &config,
                                          kGlyphRanges);
    if (!out[i]) return false;
  }
  return true;
}

}  // namespace

ImFont* WidgetFonts::Pick(bool boldFace, float pixels) const {
  const auto& faces = boldFace ? bold : regular;
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (kBakedSizes[i] >= pixels) return faces[i];
  return faces.back();
}

WidgetFonts LoadWidgetFonts(ImGuiIO& io) {
  // Room around each glyph so filtering does not bleed neighbours into it.
  io.Fonts->TexGlyphPadding = 3;
  io.Fonts->Flags |= ImFontAtlasFlags_NoBakedLines;
  WidgetFonts fonts;
  if (!AddFace(io, "DejaVuSans.ttf", fonts.regular)) {
    log::Warn("Font DejaVuSans.ttf not found in {}; using ImGui's built-in font", kFontDir);
    fonts.regular.fill(io.Fonts->AddFontDefault());
  }
  if (!AddFace(io, "DejaVuSans-Bold.ttf", fonts.bold)) fonts.bold = fonts.regular;
  return fonts;
}

int GlyphPages::PageOf(float v, int atlasHeight) const {
  const int top = int(std::floor(v * float(atlasHeight)));
  return std::clamp(top / std::max(stride, 1), 0, kPages - 1);
}

ImVec2 GlyphPages::InPage(ImVec2 uv, int page, int atlasHeight) const {
  const float row = uv.y * float(atlasHeight) - float(page * stride);
  return {uv.x + 2.f * float(page + 1), row / float(height)};
}

GlyphPages PackGlyphPages(const unsigned char* alpha, int width, int height, int tallest) {
  GlyphPages pages;
  pages.width = width;
  pages.stride = (height + GlyphPages::kPages - 1) / GlyphPages::kPages;
  pages.height = (pages.stride + std::max(tallest, 0) + 7) / 8 * 8;
  pages.rgba.assign(std::size_t(width) * std::size_t(pages.height), 0);
  for (int page = 0; page < GlyphPages::kPages; ++page)
    for (int y = 0; y < pages.height; ++y) {
      const int row = page * pages.stride + y;
      if (row >= height) break;
      for (int x = 0; x < width; ++x)
        pages.rgba[std::size_t(y) * std::size_t(width) + std::size_t(x)] |=
            std::uint32_t(alpha[std::size_t(row) * std::size_t(width) + std::size_t(x)])
            << (8 * page);
    }
  return pages;
}

void MakeGlyphPageTexture(ImGuiIO& io) {
  const auto texture = GLuint(reinterpret_cast<std::intptr_t>(io.Fonts->TexID));
  unsigned char* alpha = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&alpha, &width, &height);
  if (!texture || !alpha) return;
  int tallest = 0;
  for (const ImFont* font : io.Fonts->Fonts)
    for (const ImFontGlyph& glyph : font->Glyphs)
      tallest = std::max(tallest, int(std::ceil((glyph.V1 - glyph.V0) * float(height))));
  tallest += 2 * io.Fonts->TexGlyphPadding;
  const GlyphPages pages = PackGlyphPages(alpha, width, height, tallest);

  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture);
  // A software rasteriser keeps the texture in our memory: the pages take what one channel of
  // the atlas did, and the widget program reads glyphs and sprites from it in one tap.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pages.width, pages.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pages.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // as SpriteTextures' atlas
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));

  for (ImFont* font : io.Fonts->Fonts)
    for (ImFontGlyph& glyph : font->Glyphs) {
      const int page = pages.PageOf(glyph.V0, height);
      const ImVec2 a = pages.InPage({glyph.U0, glyph.V0}, page, height);
      const ImVec2 b = pages.InPage({glyph.U1, glyph.V1}, page, height);
      glyph.U0 = a.x;
      glyph.V0 = a.y;
      glyph.U1 = b.x;
      glyph.V1 = b.y;
    }
  ImVec2& white = io.Fonts->TexUvWhitePixel;
  white = pages.InPage(white, pages.PageOf(white.y, height), height);
}

}  // namespace engine
