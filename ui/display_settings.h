// The player's display settings (post-processing, fullscreen, text size, reduced motion), kept
// in the settings store beside the volumes, and applied to the running engine.
#pragma once

#include <string>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace game {

enum class TextSize { Small, Normal, Large };

struct DisplaySettings {
  static constexpr const char* kPostProcessingKey = "PostProcessing";  // "on" | "off"
  static constexpr const char* kFullscreenKey = "Fullscreen";          // "on" | "off"
  static constexpr const char* kTextSizeKey = "TextSize";  // "small" | "normal" | "large"
  // "on": no rain streaks (the rain shows as its darker sky only) and a pan that moves the map
  // with the finger instead of sliding it like a joystick. Read where it acts, every frame.
  static constexpr const char* kReducedMotionKey = "ReducedMotion";  // "on" | "off"

  // Stored values; a missing or unknown text reads as the default (post-processing on,
  // windowed, normal text, full motion).
  static bool PostProcessing(const engine::SettingsStore& store);
  static bool Fullscreen(const engine::SettingsStore& store);
  static TextSize Text(const engine::SettingsStore& store);
  static bool ReducedMotion(const engine::SettingsStore& store);
  static void SetPostProcessing(engine::SettingsStore& store, bool on);
  static void SetFullscreen(engine::SettingsStore& store, bool on);
  static void SetText(engine::SettingsStore& store, TextSize size);

  static float TextScale(TextSize size);
  static const char* Name(TextSize size);  // "small", "normal", "large"

  // Puts the stored settings into effect: the post-processing switch, the fullscreen choice
  // and the text scale. withPostProcessing false leaves the switch alone (a --postfx option
  // given for this run wins over the setting).
  static void Apply(engine::Engine& engine, bool withPostProcessing = true);
};

}  // namespace game
