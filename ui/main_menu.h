// The main menu (scene 0): play on (or start) the city, reset it when one is saved, the
// settings, and quit.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Engine;
class UiRect;
}  // namespace engine

namespace game {

class SettingsPanel;

class MainMenu : public engine::Component {
 public:
  engine::ObjectHandle playButton, resetButton;
  engine::ObjectHandle OpenGL2Water, OpenGL3Water;  // the backdrop's two waters
  // Wiring of our own menu.
  engine::Handle<SettingsPanel> settingsPanel;
  engine::ObjectHandle resetConfirm;     // "Delete your city?", shown by AskReset
  engine::Handle<engine::UiRect> panel;  // shrinks by one row while reset is hidden
  float rowStep = 0;                     // reference pixels

  // The simple water on an OpenGL 2.0 device; no reset button without a save file.
  void Start() override;
  void Update() override;  // Esc closes the settings or the question

  void Play();       // to the loading screen, which opens the city
  void AskReset();   // the reset button: asks first
  void ResetGame();  // deletes the saved city and comes back to this menu
  void OpenSettings();
  void Quit();

  bool asking() const;
};

// Builds the menu's widgets over its backdrop (see BuildMenuScene).
MainMenu& BuildMainMenu(engine::Engine& engine);

}  // namespace game
