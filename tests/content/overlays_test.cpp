// The widget layouts the game reaches by index: the site marker's countdown and bar, and the
// needs panel's seven icons packed into a row.
#include <gtest/gtest.h>

#include "content/needs_panel.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "tests/content/content_fixture.h"

namespace content {
namespace {

using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::UiRect;

class OverlaysTest : public ContentTest {};

TEST_F(OverlaysTest, SiteMarkerCanvasHoldsTheCountdownAndTheBar) {
  SceneObject& site = Make("site.marker");
  // The children are reached by index below, so a wrong count must end the test here.
  ASSERT_EQ(site.children().size(), 3u);
  EXPECT_NE(site.children()[0]->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(site.children()[1]->name, "Crane");
  SceneObject& canvas = *site.children()[2];
  EXPECT_EQ(canvas.name, "Canvas");
  auto* rect = canvas.GetComponent<UiRect>();
  ASSERT_NE(rect, nullptr);
  EXPECT_TRUE(rect->followWorld);
  EXPECT_NEAR(rect->worldOffset.y, 2.6f, 0.2f);

  // Further children may follow, but the text has to stay at index 0 and the bar at index 1.
  ASSERT_GE(canvas.children().size(), 2u);
  auto* text = canvas.children()[0]->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(canvas.children()[0]->name, "TimeText");
  EXPECT_GE(text->fontSize, 16);
  EXPECT_LE(text->fontSize, 18);

  SceneObject& bar = *canvas.children()[1];
  EXPECT_EQ(bar.name, "Bar");
  ASSERT_NE(bar.GetComponent<Image>(), nullptr);
  ASSERT_EQ(bar.children().size(), 1u);
  auto* fill = bar.children()[0]->GetComponent<Image>();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(bar.children()[0]->name, "Fill");
  EXPECT_EQ(fill->fillMethod, engine::FillMethod::Horizontal);

  // None of it catches the pointer meant for the city below.
  std::vector<engine::Widget*> widgets;
  // Passing true takes in inactive widgets too, so one that is switched on later is also covered.
  canvas.GetComponentsInChildren(widgets, true);
  for (auto* w : widgets) EXPECT_FALSE(w->raycastTarget) << w->object().name;
}

TEST_F(OverlaysTest, NeedsPanelHasSevenInactiveIconsInOrder) {
  SceneObject& panel = Make("needs.panel");
  EXPECT_TRUE(panel.GetComponent<UiRect>()->followWorld);
  // The position in this list is the index of the icon, so reordering the panel's children breaks
  // whoever picks them by number.
  const char* names[] = {"NoPower", "NoWater", "Fire", "Police", "Medical", "Park", "Garbage"};
  ASSERT_EQ(panel.children().size(), std::size_t(kNeedIconCount));
  std::vector<std::uint32_t> centres;
  for (int i = 0; i < kNeedIconCount; ++i) {
    SceneObject& icon = *panel.children()[std::size_t(i)];
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(icon.name, names[i]);
    EXPECT_FALSE(icon.activeSelf());
    auto* image = icon.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    // A symbol is drawn over the dark back: the centre pixel is bright.
    const auto& s = *image->sprite;
    // Samples two rows past the middle; in a 52 by 52 sprite that is pixel (26, 28). The three
    // channels together must exceed 0.9 out of 3.
    const engine::Color c = s.Get(s.width() / 2, s.height() / 2 + 2);
    EXPECT_GT(c.r + c.g + c.b, 0.9f);
    // The same pixel in packed form, read from the row-by-row array: 52 * 28 + 26 = 1482 for a 52
    // by 52 sprite.
    centres.push_back(s.pixels()[std::size_t(s.width() * (s.height() / 2 + 2) + s.width() / 2)]);
  }
  // Seven different symbols, not one icon copied.
  std::sort(centres.begin(), centres.end());
  // std::unique only drops adjacent repeats, hence the sort. Five distinct values are enough, so
  // symbols may share a colour at this one pixel.
  EXPECT_GE(std::unique(centres.begin(), centres.end()) - centres.begin(), 5);
}

TEST_F(OverlaysTest, ActiveIconsPackIntoACentredRow) {
  SceneObject& panel = Make("needs.panel");
  // Reads the position afresh on each call, so it gives the result of the latest layout.
  auto x = [&](int i) {
    return panel.children()[std::size_t(i)]->GetComponent<UiRect>()->anchoredPosition.x;
  };
  // The distance between the centres of two icons side by side: one icon and one gap.
  const float step = kNeedIconSize + kNeedIconGap;
  struct Case {
    std::vector<int> active;
    std::vector<float> expected;
  };
  // With n active icons, the k-th from zero belongs at (k - (n - 1) / 2) * step. One icon sits at
  // 0, two at half a step either side, and three at -step, 0 and step. Inactive icons take no
  // room: 0 and 6 end up as close as direct neighbours would.
  const Case cases[] = {{{2}, {0}}, {{0, 6}, {-step / 2, step / 2}}, {{1, 3, 5}, {-step, 0, step}}};
  for (const Case& c : cases) {
    // The cases share one panel, so icons left on by the previous case would widen the row.
    for (auto* icon : panel.children()) icon->SetActive(false);
    for (int i : c.active) panel.children()[std::size_t(i)]->SetActive(true);
    // The positions are read only after a frame has run, which gives the panel its turn to lay out
    // the row.
    engine_.Step(1.f / 60);
    // Active indices are listed in ascending order, so the k-th one pairs with the k-th place from
    // the left.
    for (std::size_t k = 0; k < c.active.size(); ++k)
      EXPECT_NEAR(x(c.active[k]), c.expected[k], 1e-4f) << "icon " << c.active[k];
  }
}

}  // namespace
}  // namespace content
