// Large text in every panel: each text and button label of each panel, opened over the city,
// has a box tall enough for one line at the large size, so enlarged lines never spill onto
// their neighbours (a word too wide for its box shrinks instead, when it is drawn).
#include <gtest/gtest.h>

#include "content/ui_style.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "input/input_manager.h"
#include "tests/ui/menu_fixture.h"
#include "ui/in_game_menus.h"

namespace game::testing {
namespace {

class TextSizePanels : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open(kGameScene);
  }
  // Texts under the object whose box is lower than one large line, as "name (box < line)".
  std::vector<std::string> Cramped(const std::string& panel) {
    engine_->ui().Layout();
    std::vector<std::string> out;
    engine::SceneObject* root = Named(panel);
    if (!root) return {"no " + panel};
    int checked = 0;
    const auto check = [&](engine::SceneObject& o, float fontSize) {
      const auto* rect = o.GetComponent<engine::UiRect>();
      if (!rect || !o.activeInHierarchy()) return;
      ++checked;
      const float box = (rect->screenRect().max.y - rect->screenRect().min.y) / rect->pixelScale();
      const float line = fontSize * content::ui_style::kTextScaleLarge;
      if (box + 0.5f < line)
        out.push_back(o.name + " (" + std::to_string(int(box)) + " < " + std::to_string(int(line)) +
                      ")");
    };
    std::vector<engine::SceneObject*> stack{root};
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      if (auto* t = o->GetComponent<engine::Text>(); t && !t->text.empty()) check(*o, t->fontSize);
      if (auto* b = o->GetComponent<engine::Button>(); b && !b->label.empty())
        check(*o, b->fontSize);
      for (auto* c : o->children()) stack.push_back(c);
    }
    EXPECT_GT(checked, 0) << panel << " shows no text";
    return out;
  }
};

TEST_F(TextSizePanels, EveryPanelHasRoomForOneLargeLine) {
  auto* input = Find<InputManager>();
  ASSERT_TRUE(input);
  const struct {
    const char* panel;
    std::function<void()> open;
  } panels[] = {
      {"MoneyPanel", [&] { input->MoneyPanel->SetActive(true); }},
      {"BuildPanel", [&] { input->ShowBuildPanel(true); }},
      {"SettingsLayer", [&] { OpenMenuPanel(*engine_, "settings"); }},
      {"PauseLayer", [&] { OpenMenuPanel(*engine_, "pause"); }},
      {"Score Board", [&] { OpenMenuPanel(*engine_, "scores"); }},
      {"Hud", [] {}},
  };
  for (const auto& p : panels) {
    p.open();
    Frames(2);
    EXPECT_EQ(Cramped(p.panel), std::vector<std::string>{}) << p.panel;
  }
}

}  // namespace
}  // namespace game::testing
