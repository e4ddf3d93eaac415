// The baked widget fonts cover the letters of the names players give their cities.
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

}  // namespace
}  // namespace engine
