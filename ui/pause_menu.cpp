// The pause menu: its panel, the Esc watch and the handlers of its buttons.
#include "ui/pause_menu.h"

#include "city/data_manager.h"
#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "ui/panel_kit.h"
#include "ui/settings_panel.h"

namespace game {

namespace style = content::ui_style;

// Shows and hides the pause window and stops the game's time along with it. A routine polls Esc
// once a frame and, like the buttons, ends in Open or Close, which switch the window and timeScale
// together. Whether the menu is open is read from the window itself, while paused_ records that
// this menu stopped the time. The component sits on an object apart from the window, so hiding the
// window does not switch off the component that watches for Esc.
void PauseMenu::Start() { engine().routines().Start(WatchEscape(), object().handle()); }

void PauseMenu::OnDestroy() {
  if (paused_) engine().time().timeScale = 1;
}

engine::Routine PauseMenu::WatchEscape() {
  for (;;) {
    // Yields before each look at the keys; without this await the endless loop would never hand
    // control back to the frame.
    co_await engine::NextFrame{};
    const engine::Input& input = engine().input();
    if (input.keyEscape() && !input.escapeUsed()) HandleEscape();
  }
}

void PauseMenu::HandleEscape() {
  // Marked before either branch acts, so whatever asks escapeUsed() later in the frame leaves this
  // press alone.
  engine().input().UseEscape();
  // With both windows open, the first Esc closes the settings and the second one resumes the game.
  if (SettingsPanel* s = settingsPanel.get(); s && s->shown())
    s->Close();
  else
    Toggle();
}

void PauseMenu::Open() {
  if (shown()) return;
  if (auto* w = window.get()) w->SetActive(true);
  engine().time().timeScale = 0;
  paused_ = true;
}

void PauseMenu::Close() {
  if (!shown()) return;
  // The settings panel is a separate window, so hiding this one would leave it standing over the
  // running game.
  if (SettingsPanel* s = settingsPanel.get()) s->Close();
  if (auto* w = window.get()) w->SetActive(false);
  engine().time().timeScale = 1;
  paused_ = false;
}

void PauseMenu::Toggle() { shown() ? Close() : Open(); }

bool PauseMenu::shown() const {
  const auto* w = window.get();
  return w && w->activeSelf();
}

void PauseMenu::OpenSettings() {
  if (SettingsPanel* s = settingsPanel.get()) s->Open();
}

void PauseMenu::ToMainMenu() {
  DataManager::Save();
  // Puts timeScale back to 1 and clears paused_ before the scene changes, so OnDestroy has nothing
  // left to undo.
  Close();
  engine().scenes().LoadScene(kMainMenuScene);
}

PauseMenu& BuildPauseMenu(engine::Engine& e) {
  // In the row under the HUD bar, left of Demolish and Scores, under the dim layer.
  engine::SceneObject& corner = e.scene().Create("PauseButton");
  engine::Button& button = panel_kit::AddButton(e, corner, "Menu", "Menu", style::kNeutral,
                                                {{1, 1}, {1, 1}, {-330, -68}, {108, 64}});
  button.fontSize = 20;

  // The component stays active to watch Esc; its window comes and goes.
  engine::SceneObject& root = e.scene().Create("Pause");
  auto& pause = root.AddComponent<PauseMenu>();
  engine::SceneObject& layer = panel_kit::MakeDim(e, "PauseLayer", &root);
  pause.window = layer.handle();
  // The listeners below keep this raw pointer, so the component must live as long as the buttons
  // do.
  PauseMenu* p = &pause;
  button.AddListener([p] { p->Open(); });
  const float step = style::kWideButton.y + style::kButtonGap;
  // The height is 104 for the title, one step for each of the three rows, and the padding. Rows
  // also start 104 below the top edge, so a fourth row needs the 3 raised both here and in the
  // loop.
  engine::SceneObject& panel = panel_kit::MakePanel(
      e, "PauseMenu", &layer,
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 104 + 3 * step + style::kPanelPadding - 14}});
  panel_kit::AddText(e, panel, "Title", "Paused", style::kTitleSize,
                     {{0.5f, 1}, {0.5f, 1}, {0, -24}, {380, 56}}, engine::HAlign::Center, true);
  struct Row {
    const char* name;
    const char* label;
    engine::Color color;
    void (PauseMenu::*handler)();
  };
  const Row rows[] = {{"Resume", "Resume", style::kPrimary, &PauseMenu::Resume},
                      {"Settings", "Settings", style::kNeutral, &PauseMenu::OpenSettings},
                      {"MainMenu", "Main menu", style::kNeutral, &PauseMenu::ToMainMenu}};
  for (int i = 0; i < 3; ++i)
    panel_kit::AddButton(e, panel, rows[i].name, rows[i].label, rows[i].color,
                         {{0.5f, 1}, {0.5f, 1}, {0, -104 - float(i) * step}, style::kWideButton})
        .AddListener([p, h = rows[i].handler] { (p->*h)(); });
  layer.SetActive(false);
  return pause;
}

}  // namespace game
