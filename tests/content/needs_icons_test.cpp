// The needs icons and the HUD's figure icons stay apart for players with red-green colour
// blindness: every glyph has its own shape, so no two are told apart by colour alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/hud_icons.h"
#include "content/needs_panel.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "tests/content/content_fixture.h"

namespace content {
namespace {

using engine::Color;
using engine::SpritePtr;
// How much two glyphs (their opaque pixels) cover the same ground: 1 for one shape.
float ShapeOverlap(const engine::Sprite& a, const engine::Sprite& b) {
  int both = 0, either = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const bool p = a.Get(x, y).a > 0.9f, q = b.Get(x, y).a > 0.9f;
      both += p && q;
      either += p || q;
    }
  return either ? float(both) / float(either) : 1.f;
}

struct Named {
  std::string name;
  SpritePtr sprite;
};

// Glyphs whose silhouettes share more than this read as one shape at 30 pixels.
constexpr float kMaxOverlap = 0.8f;

void ExpectShapesApart(const std::vector<Named>& icons) {
  for (std::size_t i = 0; i < icons.size(); ++i)
    for (std::size_t j = i + 1; j < icons.size(); ++j) {
      const engine::Sprite &a = *icons[i].sprite, &b = *icons[j].sprite;
      SCOPED_TRACE(icons[i].name + " / " + icons[j].name);
      ASSERT_EQ(a.width(), b.width());
      EXPECT_LT(ShapeOverlap(a, b), kMaxOverlap);
    }
}

class NeedsIcons : public ContentTest {};

TEST(GlyphShape, ARecolouredGlyphIsTheSameShape) {
  // What the checks below refuse: one glyph in red and in green.
  engine::Sprite red(52, 52), green(52, 52);
  red.FillCircle({26, 26}, 14, Color::Rgb8(226, 36, 40));
  green.FillCircle({26, 26}, 14, Color::Rgb8(90, 200, 80));
  EXPECT_FLOAT_EQ(ShapeOverlap(red, green), 1);
}

TEST_F(NeedsIcons, EachNeedHasItsOwnShape) {
  engine::SceneObject& panel = Make("needs.panel");
  std::vector<Named> icons;
  for (auto* child : panel.children())
    if (auto* image = child->GetComponent<engine::Image>())
      icons.push_back({child->name, image->sprite});
  ASSERT_EQ(int(icons.size()), kNeedIconCount);
  ExpectShapesApart(icons);
}

TEST_F(NeedsIcons, TheHudsFigureIconsHaveTheirOwnShapesToo) {
  const std::vector<Named> icons = {
      {"Power", Icon(HudIcon::Power)},    {"Water", Icon(HudIcon::Water)},
      {"Fire", Icon(HudIcon::Fire)},      {"Police", Icon(HudIcon::Police)},
      {"Health", Icon(HudIcon::Health)},  {"Home", Icon(HudIcon::Home)},
      {"Jobless", Icon(HudIcon::Jobless)}};
  ExpectShapesApart(icons);
}

}  // namespace
}  // namespace content
