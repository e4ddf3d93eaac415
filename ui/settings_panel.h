// The settings panel, on the main menu and in the game: music and effects volume,
// post-processing, fullscreen, text size and reduced motion. Every change is stored and
// applied at once.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/display_settings.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SettingsPanel : public engine::Component {
 public:
  // Wiring, set by BuildSettingsPanel.
  engine::ObjectHandle window;  // shown while open (the dim layer and the panel)
  engine::Handle<engine::Slider> musicSlider, effectsSlider;
  engine::Handle<engine::Text> musicValue, effectsValue;  // "%50"
  engine::Handle<engine::Button> postProcessingButton, fullscreenButton;
  std::array<engine::Handle<engine::Button>, 3> textSizeButtons;  // small, normal, large
  engine::Handle<engine::Button> reducedMotionButton;

  void Open();  // shows the stored values
  void Close();
  void Toggle();
  bool shown() const;

  // The buttons' and sliders' handlers; each stores its value and applies it.
  void SetMusicVolume(float v);
  void SetEffectsVolume(float v);
  void SetPostProcessing(bool on);
  void SetFullscreen(bool on);
  void SetTextSize(TextSize size);
  void SetReducedMotion(bool on);  // the rain and the camera read it every frame

  void Update() override;  // keeps the widgets on the stored values (F11 changes one)

 private:
  void Refresh();
};

// Builds the panel hidden, at the top of the screen's widgets when built last.
SettingsPanel& BuildSettingsPanel(engine::Engine& engine);

}  // namespace game
