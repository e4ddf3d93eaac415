// Loads DejaVu Sans into ImGui's font atlas and makes the atlas texture one mipmapped channel.
#include "engine/window/imgui_fonts.h"

#include <epoxy/gl.h>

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
    // Each size is drawn at most 1.5x smaller than baked; mipmaps handle that, so no
    // oversampling is needed (it would triple the atlas).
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
  // Room around each glyph so the smaller mip levels do not bleed neighbours into it.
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

void MipmapFontTexture(const ImGuiIO& io) {
  const auto texture = GLuint(reinterpret_cast<std::intptr_t>(io.Fonts->TexID));
  if (!texture) return;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The glyphs are coverage only: one channel read as white with that alpha holds them in a
  // quarter of the backend's RGBA texture (a software rasteriser keeps it in our memory).
  unsigned char* alpha = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&alpha, &width, &height);
  if (alpha) {
    GLint unpack = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

}  // namespace engine
