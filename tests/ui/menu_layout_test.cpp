// The menus' layout at 1280 x 720 and 1920 x 1080: every widget of every open menu lies on
// screen and inside its panel, and no two controls of one panel overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "tests/ui/menu_fixture.h"
#include "ui/loading_screen.h"
#include "ui/main_menu.h"
#include "ui/pause_menu.h"
#include "ui/settings_panel.h"

namespace game::testing {
namespace {

// Two boxes overlap only when they run more than kTouch into each other on both axes. With one box
// spanning x 0 to 100 and the next starting at 100, the test 100 < 99.5 fails and they count as
// apart; starting at 99 it holds.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTouch = 0.5f;  // pixels: sharing an edge is fine
  return a.min.x < b.max.x - kTouch && b.min.x < a.max.x - kTouch && a.min.y < b.max.y - kTouch &&
         b.min.y < a.max.y - kTouch;
}

class MenuLayout : public MenuTest, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  // Sets the screen size before the scene loads, then opens the menu. The last frame runs with the
  // menu open, so Check reads rects laid out in that state.
  void Show(int scene, const std::function<void()>& open) {
    engine_->display().width = int(GetParam().x);
    engine_->display().height = int(GetParam().y);
    Open(scene);
    Frames(1);
    open();
    Frames(1);
  }
  // Checks the visible rects under the named panel objects.
  void Check(const std::vector<std::string>& panels) {
    const engine::Rect screen{{0, 0}, GetParam()};
    for (const std::string& name : panels) {
      engine::SceneObject* panel = Named(name);
      // A failed ASSERT returns from Check alone: the remaining panels go unchecked, but the test
      // body carries on.
      ASSERT_TRUE(panel && panel->activeInHierarchy()) << name;
      std::vector<const engine::UiRect*> controls;
      for (const engine::UiRect* r : engine_->ui().drawOrder()) {
        bool inside = false;
        // The walk starts at the rect's own object, so the panel's own rect is also held against
        // the screen.
        for (const engine::SceneObject* o = &r->object(); o; o = o->parent())
          inside = inside || o == panel;
        if (!inside) continue;
        const engine::Rect& box = r->screenRect();
        EXPECT_TRUE(screen.Contains(box.min) && screen.Contains(box.max))
            << r->object().name << " of " << name << " leaves the screen";
        const engine::Rect& outer = panel->GetComponent<engine::UiRect>()->screenRect();
        EXPECT_TRUE(outer.Contains(box.min) && outer.Contains(box.max))
            << r->object().name << " sticks out of " << name;
        // The first widget decides. Rects that carry none or start with an Image are left out, as
        // is the panel itself, since these may lie behind the controls.
        if (&r->object() != panel && !r->widgets().empty() &&
            !dynamic_cast<const engine::Image*>(r->widgets()[0]))
          controls.push_back(r);
      }
      // With no controls the pair loop below would compare nothing and pass.
      ASSERT_FALSE(controls.empty()) << name;
      for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
          EXPECT_FALSE(Overlap(controls[i]->screenRect(), controls[j]->screenRect()))
              << controls[i]->object().name << " overlaps " << controls[j]->object().name << " in "
              << name;
    }
  }
};

TEST_P(MenuLayout, MainMenuWithAndWithoutReset) {
  // The save must exist before Show loads the scene, so the menu finds it from its first frame.
  std::ofstream(savePath()) << "{}";
  Show(kMainMenuScene, [] {});
  Check({"MainMenu"});
  Find<MainMenu>()->AskReset();
  Frames(1);
  Check({"ResetConfirm"});
}

TEST_P(MenuLayout, SettingsOnTheMenu) {
  Show(kMainMenuScene, [&] { Find<SettingsPanel>()->Open(); });
  Check({"SettingsPanel"});
}

TEST_P(MenuLayout, PauseMenuAndSettingsInTheCity) {
  Show(kGameScene, [&] {
    Find<PauseMenu>()->Open();
    Find<SettingsPanel>()->Open();
  });
  // Each panel is checked on its own, so the settings may cover the pause menu without counting as
  // an overlap.
  Check({"PauseMenu", "SettingsPanel"});
}

TEST_P(MenuLayout, LoadingScreen) {
  Show(kLoadingScene, [] {});
  Check({"LoadingScreen"});
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(engine::Vec2(1280, 720), engine::Vec2(1920, 1080)),
                         [](const auto& info) {
                           // The casts keep the name to "1280x720"; a float would print with a
                           // decimal point, which GoogleTest does not accept in test names.
                           return std::to_string(int(info.param.x)) + "x" +
                                  std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace game::testing
