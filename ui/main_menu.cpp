// The main menu: its panel, the reset question and the handlers of its buttons.
#include "ui/main_menu.h"

#include <filesystem>

#include "city/data_manager.h"
#include "city/save_file.h"
#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "ui/loading_screen.h"
#include "ui/panel_kit.h"
#include "ui/settings_panel.h"

namespace game {

namespace {

namespace style = content::ui_style;
using engine::Vec2;
using panel_kit::Spot;

// Lays out a column of buttons and connects each to a MainMenu method. BuildMainMenu creates the
// panel, the reset question and the settings panel, and stores handles to them in the component.
// Start then adapts that layout to the device and to whether a save exists, while Update lets Esc
// close whichever of the two dialogs is open. Resetting takes two steps: AskReset only shows the
// question, and its Delete button calls ResetGame.
constexpr float kPanelWidth = 420;
constexpr float kFirstButtonY = -196;  // from the panel's top edge
constexpr float kRowStep = style::kWideButton.y + style::kButtonGap;
// Room for the header, four button rows and the bottom padding. A fifth button needs the 4 raised,
// or it would run past the panel's lower edge.
constexpr float kPanelHeight = -kFirstButtonY + 4 * kRowStep + style::kPanelPadding;

// Rows count from 0 downwards: row 2 has its top edge at -196 minus two row steps.
Spot ButtonRow(int row) {
  return {{0.5f, 1}, {0.5f, 1}, {0, kFirstButtonY - float(row) * kRowStep}, style::kWideButton};
}

}  // namespace

void MainMenu::Start() {
  // A substring test, so any text around the version number does not matter.
  if (engine().display().graphicsVersion.find("OpenGL 2.0") != std::string::npos) {
    if (auto* o = OpenGL2Water.get()) o->SetActive(true);
    if (auto* o = OpenGL3Water.get()) o->SetActive(false);
  }
  std::error_code ec;
  // With the error code the check does not throw; a failed lookup returns false and counts as no
  // save.
  if (!std::filesystem::exists(engine().dataDir() / kSaveFileName, ec)) {
    if (auto* o = resetButton.get()) o->SetActive(false);
    // Reset is the last row, so taking one step off the height leaves no gap between the other
    // buttons.
    if (auto* p = panel.get()) p->sizeDelta.y -= rowStep;
  }
}

void MainMenu::Update() {
  engine::Input& input = engine().input();
  // An Esc that something else has already used this frame is ignored, so one press closes one
  // thing.
  if (!input.keyEscape() || input.escapeUsed()) return;
  if (SettingsPanel* s = settingsPanel.get(); s && s->shown()) {
    s->Close();
    input.UseEscape();
  } else if (asking()) {
    // asking() has just found the object alive, which is why the handle is used without another
    // check.
    resetConfirm->SetActive(false);
    input.UseEscape();
  }
}

void MainMenu::Play() { engine().scenes().LoadScene(kLoadingScene); }

void MainMenu::AskReset() {
  if (auto* o = resetConfirm.get()) o->SetActive(true);
}

bool MainMenu::asking() const {
  const auto* o = resetConfirm.get();
  return o && o->activeSelf();
}

void MainMenu::ResetGame() { DataManager::ResetGame(engine()); }

void MainMenu::OpenSettings() {
  if (SettingsPanel* s = settingsPanel.get()) s->Open();
}

void MainMenu::Quit() { engine().Quit(); }

namespace {

void BuildResetQuestion(engine::Engine& e, MainMenu& menu) {
  engine::SceneObject& layer = panel_kit::MakeDim(e, "ResetLayer");
  engine::SceneObject& panel = panel_kit::MakePanel(
      e, "ResetConfirm", &layer, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 300}});
  panel_kit::AddText(e, panel, "Question", "Delete your city?", style::kTitleSize,
                     {{0.5f, 1}, {0.5f, 1}, {0, -26}, {560, 56}}, engine::HAlign::Center, true);
  panel_kit::AddText(
      e, panel, "Warning", "Every road and building goes for good; Play then starts a new city.",
      style::kLabelSize, {{0.5f, 1}, {0.5f, 1}, {0, -92}, {560, 80}}, engine::HAlign::Center)
      .color = style::kMutedInk;
  MainMenu* m = &menu;
  const Vec2 size{250, style::kWideButton.y};
  // Keep has its right edge 10 left of the centre and Delete its left edge 10 right of it: 250 +
  // 20 + 250 makes 520 of the panel's 620.
  panel_kit::AddButton(e, panel, "Keep", "Keep it", style::kNeutral,
                       {{0.5f, 0}, {1, 0}, {-10, style::kPanelPadding}, size})
      .AddListener([h = layer.handle()] {
        if (auto* o = h.get()) o->SetActive(false);
      });
  panel_kit::AddButton(e, panel, "Delete", "Delete city", style::kDanger,
                       {{0.5f, 0}, {0, 0}, {10, style::kPanelPadding}, size})
      .AddListener([m] { m->ResetGame(); });
  layer.SetActive(false);
  menu.resetConfirm = layer.handle();
}

}  // namespace

MainMenu& BuildMainMenu(engine::Engine& e) {
  engine::SceneObject& root = e.scene().Create("Main Menu");
  auto& menu = root.AddComponent<MainMenu>();
  engine::SceneObject& panel = panel_kit::MakePanel(
      e, "MainMenu", &root, {{0, 0.5f}, {0, 0.5f}, {72, 0}, {kPanelWidth, kPanelHeight}});
  auto& rect = *panel.GetComponent<engine::UiRect>();
  rect.pivot = {0, 1};  // the top stays put when the panel shrinks
  // The pivot is now the top edge, so half the full height above the middle anchor keeps the full
  // panel vertically centred.
  rect.anchoredPosition.y = kPanelHeight / 2;
  panel_kit::AddText(e, panel, "Title", "Pomerin", style::kHeroTitleSize,
                     {{0.5f, 1}, {0.5f, 1}, {0, -30}, {kPanelWidth - 40, 84}},
                     engine::HAlign::Center, true);
  panel_kit::AddText(e, panel, "Tagline", "Build a city on the island", style::kLabelSize,
                     {{0.5f, 1}, {0.5f, 1}, {0, -114}, {kPanelWidth - 40, 40}},
                     engine::HAlign::Center)
      .color = style::kMutedInk;

  // The listeners hold this plain pointer, so the component must outlive the buttons that call it.
  MainMenu* m = &menu;
  auto& play = panel_kit::AddButton(e, panel, "Play", "Play", style::kPrimary, ButtonRow(0));
  play.fontSize = 30;
  play.AddListener([m] { m->Play(); });
  panel_kit::AddButton(e, panel, "Settings", "Settings", style::kNeutral, ButtonRow(1))
      .AddListener([m] { m->OpenSettings(); });
  panel_kit::AddButton(e, panel, "Quit", "Quit", style::kNeutral, ButtonRow(2)).AddListener([m] {
    m->Quit();
  });
  auto& reset = panel_kit::AddButton(e, panel, "Reset", "Reset city", style::kDanger, ButtonRow(3));
  reset.AddListener([m] { m->AskReset(); });

  menu.playButton = play.object().handle();
  menu.resetButton = reset.object().handle();
  menu.panel = engine::Handle<engine::UiRect>(panel.handle(), &rect);
  // Start subtracts this from the panel's height; left at 0, the panel would keep an empty row
  // when reset is hidden.
  menu.rowStep = kRowStep;
  BuildResetQuestion(e, menu);
  SettingsPanel& settings = BuildSettingsPanel(e);
  menu.settingsPanel = engine::Handle<SettingsPanel>(settings.object().handle(), &settings);
  return menu;
}

}  // namespace game
