// The baked widget fonts cover the letters of the names players give their cities; their
// glyphs go whole into the channel pages of the font texture.
#include <gtest/gtest.h>

#include "engine/window/imgui_fonts.h"

namespace engine {
namespace {

TEST(WidgetFonts, CoverTurkishAndOtherLatinLetters) {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  const WidgetFonts fonts = LoadWidgetFonts(io);
  ASSERT_TRUE(io.Fonts->Build());
  for (ImFont* font : {fonts.regular[0], fonts.bold[0]}) {
    ASSERT_NE(font, nullptr);
    // ç ğ ı İ ö ş ü, Polish ł, Czech ř, and the euro sign.
    for (ImWchar c : {0x00E7, 0x011F, 0x0131, 0x0130, 0x00F6, 0x015F, 0x00FC, 0x0142, 0x0159, 0x20AC})
      EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << std::hex << int(c);
  }
  ImGui::DestroyContext(context);
}

// A 2 x 10 one-channel atlas, each pixel its row number + 1, in pages of 3 rows and 2 more.
TEST(WidgetFonts, EveryGlyphLiesWholeInThePageOfItsTopRow) {
  constexpr int kWidth = 2, kHeight = 10;
  unsigned char alpha[kWidth * kHeight];
  for (int i = 0; i < kWidth * kHeight; ++i) alpha[i] = static_cast<unsigned char>(i / kWidth + 1);
  const GlyphPages pages = PackGlyphPages(alpha, kWidth, kHeight, 2);
  ASSERT_EQ(pages.stride, 3);
  ASSERT_EQ(pages.height, 8);  // 3 + 2, up to a multiple of 8
  ASSERT_EQ(pages.rgba.size(), std::size_t(kWidth * 8));
  const auto at = [&](int page, int row) {
    return int(pages.rgba[std::size_t(row * kWidth + 1)] >> (8 * page) & 0xff);
  };
  struct Case {
    int top, bottom;  // atlas rows of a glyph
    int page;
  };
  // Across a page's end, at a page's top, and in the last page's tail.
  for (const Case& c : {Case{2, 5, 0}, Case{3, 5, 1}, Case{8, 10, 2}, Case{9, 10, 3}}) {
    SCOPED_TRACE(c.top);
    const int page = pages.PageOf(float(c.top) / kHeight, kHeight);
    EXPECT_EQ(page, c.page);
    const ImVec2 a = pages.InPage({0.5f, float(c.top) / kHeight}, page, kHeight);
    const ImVec2 b = pages.InPage({0.5f, float(c.bottom) / kHeight}, page, kHeight);
    EXPECT_FLOAT_EQ(a.x, 0.5f + 2.f * float(page + 1));
    for (int row = c.top; row < c.bottom; ++row) {
      const int inPage = row - page * pages.stride;
      ASSERT_LT(inPage, pages.height);
      EXPECT_EQ(at(page, inPage), row + 1) << row;
    }
    EXPECT_FLOAT_EQ(a.y * float(pages.height), float(c.top - page * pages.stride));
    EXPECT_FLOAT_EQ(b.y * float(pages.height), float(c.bottom - page * pages.stride));
  }
  // Rows past the atlas's end are empty.
  EXPECT_EQ(at(3, 1), 0);
}

}  // namespace
}  // namespace engine
