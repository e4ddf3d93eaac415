// The menus of the city scene (pause menu, settings, the F11 / F12 keys) and their script
// side: `open settings|pause|scores`, `close`, and the `dump` section.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/scene/handle.h"

namespace engine {
class Engine;
}

namespace game {

class PauseMenu;
class SettingsPanel;

struct InGameMenus {
  engine::Handle<PauseMenu> pauseMenu;
  engine::Handle<SettingsPanel> settingsPanel;
};

// Built after the rest of the scene's widgets, so the menus draw over them.
InGameMenus BuildInGameMenus(engine::Engine& engine);

// The panels `open` names: "settings", "pause", "scores" (the score board).
bool IsMenuPanelName(std::string_view name);
// The same handlers as the buttons; false (nothing done) when the scene has no such panel.
bool OpenMenuPanel(engine::Engine& engine, std::string_view name);
// Closes the topmost open panel (settings, then pause, then the score board); false when none
// is open.
bool CloseMenuPanel(engine::Engine& engine);

// `setting NAME VALUE`: "textsize" small|normal|large, or an on/off switch of the settings
// panel by its key in any case ("reducedmotion off|on"). The value's index among its
// options, or -1 for an unknown name or value.
int SettingOption(std::string_view name, std::string_view value);
// Presses the settings panel's button for it (the panel need not be open); false when the
// scene has no settings panel.
bool ChooseSetting(engine::Engine& engine, std::string_view name, int option);

// "paused", and "settings": the stored volumes, post-processing, fullscreen, text size and
// the switches.
nlohmann::ordered_json DumpMenus(engine::Engine& engine);

}  // namespace game
