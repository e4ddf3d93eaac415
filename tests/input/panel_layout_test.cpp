// The control widgets fit the screen at 1280 x 720 and 1920 x 1080: every open panel and
// button lies inside it, no two buttons of one state overlap, and the HUD's pieces overlap
// neither each other nor the buttons and screen-fixed panels.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "input/input_fixture.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

// Walks the controls through their states at two screen sizes and checks the resulting rectangles.
// For a state, ExpectFits lays the interface out, tests the bounds of buttons and panels and the
// overlap of buttons, then hands the same rectangles to ExpectHudClear, which compares them with
// the HUD. The rectangles are valid for that one layout, so they are collected anew for each
// state.
class PanelLayout : public InputTest {
 protected:
  // The visible buttons and panels, laid out now.
  std::vector<const engine::UiRect*> Laid() {
    // The test resizes the display and opens panels without running a frame, so the rectangles
    // would still be those of the previous state without this call.
    engine_->ui().Layout();
    std::vector<const engine::UiRect*> out;
    for (const engine::UiRect* r : engine_->ui().drawOrder())
      if (r->object().GetComponent<engine::Button>() || r->object().GetComponent<engine::Panel>())
        out.push_back(r);
    return out;
  }
  void ExpectFits(const std::string& state) {
    const auto& d = engine_->display();
    const auto rects = Laid();
    // With no rectangles the loops below would check nothing and the test would pass for the wrong
    // reason.
    EXPECT_FALSE(rects.empty()) << state;
    for (const engine::UiRect* r : rects) {
      const engine::Rect& s = r->screenRect();
      EXPECT_TRUE(s.min.x >= 0 && s.min.y >= 0 && s.max.x <= float(d.width) &&
                  s.max.y <= float(d.height))
          << state << ": " << r->object().name << " at " << d.width << "x" << d.height;
      // Panels are checked against the screen edges but not for overlap, since a button normally
      // lies on top of its panel.
      if (!r->object().GetComponent<engine::Button>()) continue;
      for (const engine::UiRect* o : rects) {
        if (o == r || !o->object().GetComponent<engine::Button>()) continue;
        const engine::Rect& t = o->screenRect();
        const bool apart =
            s.max.x <= t.min.x || t.max.x <= s.min.x || s.max.y <= t.min.y || t.max.y <= s.min.y;
        EXPECT_TRUE(apart) << state << ": " << r->object().name << " over " << o->object().name;
      }
    }
    ExpectHudClear(state, rects);
  }

  // Two rectangles are apart when one ends before the other begins on at least one axis. Touching
  // counts as apart: one ending at x 100 and one starting at x 100 do not overlap.
  static bool Apart(const engine::Rect& s, const engine::Rect& t) {
    return s.max.x <= t.min.x || t.max.x <= s.min.x || s.max.y <= t.min.y || t.max.y <= s.min.y;
  }
  // The walk starts at the object itself, so the root counts as being under itself.
  static bool Under(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
      if (p == &root) return true;
    return false;
  }

  // The HUD's pieces (the root's children) against each other and against every button and
  // panel outside the HUD that does not follow a building on the map.
  void ExpectHudClear(const std::string& state, const std::vector<const engine::UiRect*>& rects) {
    const engine::SceneObject* hud = world_.hud.get();
    // A failed assertion leaves this helper but not the test, which goes on to the next state.
    ASSERT_NE(hud, nullptr);
    const auto& d = engine_->display();
    std::vector<const engine::UiRect*> pieces;
    // Direct children are enough: what lies deeper belongs to a piece and may overlap it.
    for (const engine::SceneObject* child : hud->children())
      if (const auto* r = child->GetComponent<engine::UiRect>(); r && r->visible())
        pieces.push_back(r);
    // A minimum count keeps the comparison from passing with a HUD that is hidden or half built.
    EXPECT_GE(pieces.size(), 6u) << state;
    for (const engine::UiRect* p : pieces) {
      const engine::Rect& s = p->screenRect();
      EXPECT_TRUE(s.min.x >= 0 && s.min.y >= 0 && s.max.x <= float(d.width) &&
                  s.max.y <= float(d.height))
          << state << ": " << p->object().name << " off screen";
      for (const engine::UiRect* q : pieces) {
        if (q == p) continue;
        EXPECT_TRUE(Apart(s, q->screenRect()))
            << state << ": " << p->object().name << " over " << q->object().name;
      }
      for (const engine::UiRect* r : rects) {
        // A panel that follows a building can land anywhere on the screen, the HUD included, so it
        // is left out, as are the HUD's own buttons and panels.
        if (r->followWorld || Under(r->object(), *hud)) continue;
        bool inWorldPanel = false;
        // A button inside such a panel need not have followWorld set itself, so its ancestors are
        // searched for it.
        for (const engine::SceneObject* a = r->object().parent(); a; a = a->parent())
          if (const auto* ar = a->GetComponent<engine::UiRect>(); ar && ar->followWorld)
            inWorldPanel = true;
        if (inWorldPanel) continue;
        EXPECT_TRUE(Apart(s, r->screenRect()))
            << state << ": " << p->object().name << " over " << r->object().name;
      }
    }
  }
};

// One city serves both sizes, so a state has to be closed again before the next opens; a panel
// left open would be measured along with later states.
TEST_F(PanelLayout, EveryStateFitsBothScreens) {
  Finished(1, 0, 0, 5, 1);
  PutProp(1, 9, 9);
  for (auto [w, h] : {std::pair(1280, 720), std::pair(1920, 1080)}) {
    engine_->display().width = w;
    engine_->display().height = h;
    ExpectFits("idle");
    input().ShowBuildPanel(true);
    ExpectFits("build menu");
    input().SelectHouse(0);
    ExpectFits("placing");
    input().CancelBuildClick();
    input().ShowBuildPanel(false);
    // The tap point is computed after the resize and therefore hits the same house at both sizes.
    input().Tap(ScreenOf(CellCentre(5, 1)));
    ExpectFits("information panel");
    // Tapping the prop also closes the information panel of the house.
    input().Tap(ScreenOf(CellCentre(9, 9)));
    ExpectFits("prop panel");
    input().DestroyClick(true);
    ExpectFits("destroy mode");
    input().DestroyClick(false);
    input().CancelDestroyClick();
    // Without a bank the budget panel refuses to open and the check would measure the idle state.
    city().Bank = true;
    input().ShowMoneyPanel(true);
    ExpectFits("budget");
    input().ShowMoneyPanel(false);
    // Writing the figures changes the HUD's texts, so its pieces are measured once more with real
    // content.
    world_.uiManager->SetTexts();
    ExpectFits("figures written");
  }
}

}  // namespace
}  // namespace game::testing
