// Numbered effects: one-shots on the manager's source, or placed in the world.
#include "audio/audio_manager.h"

#include <cassert>

#include "audio/volume_settings.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace game {

// Both play methods find their clip here and read the effects volume on each call, so a changed
// setting applies from the next sound on.
const engine::AudioClipPtr* AudioManager::ClipFor(int effect) const {
  assert(effect >= 0 && std::size_t(effect) < clips.size() && "effect numbers are 0 to 9");
  // With NDEBUG the assert is gone and this check alone guards the index: with 10 clips, -1 and 10
  // both give null.
  if (effect < 0 || std::size_t(effect) >= clips.size()) return nullptr;
  return &clips[std::size_t(effect)];
}

void AudioManager::PlayAudio(int a) {
  const engine::AudioClipPtr* clip = ClipFor(a);
  if (!clip || !Source) return;
  Source->PlayOneShot(*clip, VolumeSettings::Effects(engine().settings()));
}

void AudioManager::PlayAudioAt(int audio, engine::Vec3 position) {
  const engine::AudioClipPtr* clip = ClipFor(audio);
  if (!clip) return;
  engine().audio().PlayClipAtPoint(*clip, position, VolumeSettings::Effects(engine().settings()));
}

}  // namespace game
