// The player's music and effects volumes (0..1), kept in the engine's settings store.
#pragma once

namespace engine {
class SettingsStore;
}

namespace game {

struct VolumeSettings {
  static constexpr const char* kMusicKey = "MusicVolume";
  static constexpr const char* kEffectsKey = "EffectsVolume";
  static constexpr float kDefaultMusic = 0.5f;  // music sits under the effects
  static constexpr float kDefaultEffects = 1.0f;

  // The stored value clamped to 0..1; the default when missing or not a number (logged once
  // per bad text, though read every frame).
  static float Music(const engine::SettingsStore& store);
  static float Effects(const engine::SettingsStore& store);
  // Stores v clamped to 0..1.
  static void SetMusic(engine::SettingsStore& store, float v);
  static void SetEffects(engine::SettingsStore& store, float v);
};

}  // namespace game
