// The loading screen: its routine and its widgets.
#include "ui/loading_screen.h"

#include <algorithm>
#include <memory>

#include "city/data_manager.h"
#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/platform/number_format.h"
#include "engine/platform/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "ui/panel_kit.h"

namespace game {

namespace style = content::ui_style;

// Runs a scene load in the background and mirrors its progress in two widgets. Start and LoadLevel
// launch the LoadSceneAsync routine, which polls the load once a frame and writes the same clamped
// share through Fill to the bar and through Text to the label. BuildLoadingScreen creates those
// widgets and hands them to the component as handles.
float LoadingScreen::Fill(float progress) { return std::clamp(progress / 0.9f, 0.f, 1.f); }

std::string LoadingScreen::Text(float progress) {
  // Fill gives a share of 0 to 1, so it is scaled to percent here: progress 0.3 gives 0.333 and
  // the digits 33.3.
  return "%" + engine::FormatNumber(double(Fill(progress)) * 100, 1);
}

void LoadingScreen::Start() { LoadLevel(); }

void LoadingScreen::LoadLevel() {
  engine().routines().Start(LoadSceneAsync(kGameScene), object().handle());
}

engine::Routine LoadingScreen::LoadSceneAsync(int scene) {
  co_await engine::Seconds{kFirstWait};
  // Kept here: the scene switch that ends the load also destroys this component.
  const std::shared_ptr<engine::SceneLoad> load = engine().scenes().LoadSceneAsync(scene);
  // After each wait the local load is asked first, before any member is touched, because the
  // component may be gone once the load is done.
  while (!load->isDone()) {
    const float progress = load->progress();
    if (auto* bar = LoadingBar.get()) bar->fillAmount = Fill(progress);
    if (auto* text = loadingText.get()) text->text = Text(progress);
    co_await engine::NextFrame{};
  }
}

LoadingScreen& BuildLoadingScreen(engine::Engine& e) {
  engine::SceneObject& root = panel_kit::MakeScreen(e, "LoadingScreen", {0.09f, 0.2f, 0.33f, 1});
  auto& screen = root.AddComponent<LoadingScreen>();

  panel_kit::AddText(e, root, "Title", "Pomerin", style::kHeroTitleSize,
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {800, 90}}, engine::HAlign::Center,
                     true);
  panel_kit::AddText(e, root, "Caption", "Loading the city", style::kLabelSize,
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 52}, {800, 40}}, engine::HAlign::Center)
      .color = style::kMutedInk;

  engine::SceneObject& track = e.scene().Create("LoadingTrack", &root);
  track.AddComponent<engine::UiRect>().Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {640, 30});
  auto& trackImage = track.AddComponent<engine::Image>();
  trackImage.color = style::kSliderTrack;
  trackImage.cornerRadius = 15;
  engine::SceneObject& fill = e.scene().Create("LoadingBar", &track);
  // Stretched over the 640 wide track, so a fillAmount of 0.5 covers 320 of it.
  fill.AddComponent<engine::UiRect>().Stretch();
  auto& bar = fill.AddComponent<engine::Image>();
  bar.color = style::kSliderFill;
  bar.cornerRadius = 15;
  bar.fillMethod = engine::FillMethod::Horizontal;
  // Empty bar and Text(0) agree, since neither is written again until the first wait is over and
  // the load has begun.
  bar.fillAmount = 0;

  engine::Text& text = panel_kit::AddText(e, root, "LoadingText", LoadingScreen::Text(0), 30,
                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {300, 50}},
                                          engine::HAlign::Center, true);
  panel_kit::AddText(e, root, "Hint",
                     "Buildings go on rising while the game is closed: come back to a bigger city.",
                     style::kNoteSize, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {1000, 40}},
                     engine::HAlign::Center)
      .color = style::kMutedInk;
  // The routine skips a widget whose handle is empty, so without these two lines the load would
  // run but show nothing.
  screen.LoadingBar = bar.object().GetHandle<engine::Image>();
  screen.loadingText = text.object().GetHandle<engine::Text>();
  return screen;
}

}  // namespace game
