// The control widgets fit the screen at 1280 x 720 and 1920 x 1080: every open panel and
// button lies inside it, and no two buttons of one state overlap.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "input/input_fixture.h"

namespace game::testing {
namespace {

class PanelLayout : public InputTest {
 protected:
  // The visible buttons and panels, laid out now.
  std::vector<const engine::UiRect*> Laid() {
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
    EXPECT_FALSE(rects.empty()) << state;
    for (const engine::UiRect* r : rects) {
      const engine::Rect& s = r->screenRect();
      EXPECT_TRUE(s.min.x >= 0 && s.min.y >= 0 && s.max.x <= float(d.width) &&
                  s.max.y <= float(d.height))
          << state << ": " << r->object().name << " at " << d.width << "x" << d.height;
      if (!r->object().GetComponent<engine::Button>()) continue;
      for (const engine::UiRect* o : rects) {
        if (o == r || !o->object().GetComponent<engine::Button>()) continue;
        const engine::Rect& t = o->screenRect();
        const bool apart =
            s.max.x <= t.min.x || t.max.x <= s.min.x || s.max.y <= t.min.y || t.max.y <= s.min.y;
        EXPECT_TRUE(apart) << state << ": " << r->object().name << " over " << o->object().name;
      }
    }
  }
};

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
    input().Tap(ScreenOf(CellCentre(5, 1)));
    ExpectFits("information panel");
    input().Tap(ScreenOf(CellCentre(9, 9)));
    ExpectFits("prop panel");
    input().DestroyClick(true);
    ExpectFits("destroy mode");
    input().DestroyClick(false);
    input().CancelDestroyClick();
    city().Bank = true;
    input().ShowMoneyPanel(true);
    ExpectFits("budget");
    input().ShowMoneyPanel(false);
  }
}

}  // namespace
}  // namespace game::testing
