// Wiring of the city's menus, and the script commands and dump section that reach them.
#include "ui/in_game_menus.h"

#include "audio/volume_settings.h"
#include "engine/engine.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "online/hs_controller.h"
#include "ui/display_settings.h"
#include "ui/pause_menu.h"
#include "ui/setting_switches.h"
#include "ui/settings_panel.h"
#include "ui/shortcut_keys.h"

namespace game {

namespace {

// Builds the pause menu, the settings panel and the shortcut keys, and lets script commands reach
// them by name. Opening, closing and choosing keep no pointers: they search the scene through
// FindInScene, which gives null when nothing matches, and call the panel's own methods. A setting
// takes two steps: SettingOption turns words into an index and ChooseSetting applies it, so a -1
// must be stopped in between.
template <class T>
T* FindInScene(engine::Engine& e) {
  T* found = nullptr;
  e.scene().ForEachObject([&](engine::SceneObject& o) {
    // The walk continues after a match, so this test keeps the first one.
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

}  // namespace

InGameMenus BuildInGameMenus(engine::Engine& e) {
  PauseMenu& pause = BuildPauseMenu(e);
  SettingsPanel& settings = BuildSettingsPanel(e);
  // Linked here because the pause menu is built before the settings panel exists.
  pause.settingsPanel = settings.object().GetHandle<SettingsPanel>();
  BuildShortcutKeys(e);
  return {pause.object().GetHandle<PauseMenu>(), pause.settingsPanel};
}

bool IsMenuPanelName(std::string_view name) {
  return name == "settings" || name == "pause" || name == "scores";
}

bool OpenMenuPanel(engine::Engine& e, std::string_view name) {
  if (name == "pause") {
    PauseMenu* pause = FindInScene<PauseMenu>(e);
    if (pause) pause->Open();
    return pause;
  }
  if (name == "scores") {
    HSController* board = FindInScene<HSController>(e);
    if (board) board->Show();
    return board;
  }
  if (name == "settings") {
    SettingsPanel* settings = FindInScene<SettingsPanel>(e);
    if (settings) settings->Open();
    return settings;
  }
  return false;
}

namespace {

constexpr std::string_view kTextSizeCommand = "textsize";
// ChooseSetting uses the index to pick from kSizes, so both lists must keep the same order.
constexpr std::string_view kTextSizeOptions[] = {"small", "normal", "large"};
// Off comes first: ChooseSetting takes index 1 as on.
constexpr std::string_view kSwitchOptions[] = {"off", "on"};

template <std::size_t N>
int IndexOf(const std::string_view (&options)[N], std::string_view value) {
  for (std::size_t i = 0; i < N; ++i)
    if (options[i] == value) return int(i);
  return -1;
}

}  // namespace

// "textsize" with "large" gives 2, while "textsize" with "on" gives -1.
int SettingOption(std::string_view name, std::string_view value) {
  if (name == kTextSizeCommand) return IndexOf(kTextSizeOptions, value);
  return FindSettingSwitch(name) ? IndexOf(kSwitchOptions, value) : -1;
}

// The option must come from SettingOption for the same name: it indexes kSizes unchecked.
bool ChooseSetting(engine::Engine& e, std::string_view name, int option) {
  SettingsPanel* panel = FindInScene<SettingsPanel>(e);
  if (!panel) return false;
  if (name == kTextSizeCommand) {
    constexpr TextSize kSizes[] = {TextSize::Small, TextSize::Normal, TextSize::Large};
    panel->SetTextSize(kSizes[option]);
    return true;
  }
  const SettingSwitch* sw = FindSettingSwitch(name);
  if (!sw) return false;
  // The subtraction yields the switch's position, so FindSettingSwitch has to point into the
  // SettingSwitches table itself.
  panel->SetSwitch(std::size_t(sw - SettingSwitches().data()), option == 1);
  return true;
}

// One panel per call: with settings open over the pause menu, the first call leaves the pause menu
// open.
bool CloseMenuPanel(engine::Engine& e) {
  if (SettingsPanel* s = FindInScene<SettingsPanel>(e); s && s->shown()) {
    s->Close();
    return true;
  }
  if (PauseMenu* p = FindInScene<PauseMenu>(e); p && p->shown()) {
    p->Close();
    return true;
  }
  if (HSController* board = FindInScene<HSController>(e); board && board->shown()) {
    board->Hide();
    return true;
  }
  return false;
}

// Needs no settings panel: post-processing and fullscreen are read from the live renderer and
// display, the rest from the store.
nlohmann::ordered_json DumpMenus(engine::Engine& e) {
  const PauseMenu* pause = FindInScene<PauseMenu>(e);
  const engine::SettingsStore& store = e.settings();
  nlohmann::ordered_json settings = {
      {"MusicVolume", VolumeSettings::Music(store)},
      {"EffectsVolume", VolumeSettings::Effects(store)},
      {"PostProcessing", e.render().postProcess.enabled},
      {"Fullscreen", e.display().playerFullscreen},
      {"TextSize", DisplaySettings::Name(DisplaySettings::Text(store))}};
  for (const SettingSwitch& s : SettingSwitches()) settings[s.key] = SwitchIsOn(store, s);
  return {{"paused", pause && pause->shown()}, {"settings", std::move(settings)}};
}

}  // namespace game
