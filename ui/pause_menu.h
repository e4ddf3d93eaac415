// The pause menu of the city: resume, settings, main menu. Esc opens it when nothing else took
// the press (the input component cancels placing or destroy mode first); the game's time
// stands still while it is open.
#pragma once

#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Engine;
}

namespace game {

class SettingsPanel;

class PauseMenu : public engine::Component {
 public:
  engine::ObjectHandle window;  // the dim layer and the panel
  engine::Handle<SettingsPanel> settingsPanel;

  void Start() override;      // starts the Esc watch
  void OnDestroy() override;  // a scene left while paused runs at normal speed again

  void Open();
  void Close();
  void Toggle();
  bool shown() const;

  // The buttons' handlers.
  void Resume() { Close(); }
  void OpenSettings();
  void ToMainMenu();  // writes the city, then goes to the main menu

  // What one Esc press does here when nobody used it before: closes the settings, else closes
  // this menu, else opens it. Marks the press used.
  void HandleEscape();

 private:
  // Runs after every component's Update of the frame, so an Esc used there is seen as used.
  engine::Routine WatchEscape();
  bool paused_ = false;  // this menu stopped the game's time (its window may already be gone)
};

// Builds the pause menu (hidden) and a small "Menu" button that opens it, for touch screens,
// which have no Esc. The caller wires settingsPanel (built after it, so drawn over it).
PauseMenu& BuildPauseMenu(engine::Engine& engine);

}  // namespace game
