// The silent audio backend: voices end after their clip's length of frame time.
#include <algorithm>

#include "engine/audio/audio_backend.h"

namespace engine {

namespace {

// The voice with an id in a (const or mutable) voice list, or null.
template <class Voices>
auto FindVoice(Voices& voices, VoiceId id) -> decltype(&*voices.begin()) {
  auto it = std::find_if(voices.begin(), voices.end(), [id](const auto& v) { return v.id == id; });
  return it == voices.end() ? nullptr : &*it;
}

}  // namespace

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, float volume, float pan, bool loop) {
  if (!clip) return 0;
  const VoiceId id = next_++;
  history_.push_back({clip, volume, pan, loop, id});
  voices_.push_back({id, clip->length(), loop, volume});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto* v = FindVoice(voices_, voice)) v->volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  return FindVoice(voices_, voice) != nullptr;
}

std::optional<float> NullAudioBackend::VolumeOf(VoiceId voice) const {
  if (auto* v = FindVoice(voices_, voice)) return v->volume;
  return std::nullopt;
}

void NullAudioBackend::Update(float unscaledDelta) {
  for (Voice& v : voices_)
    if (!v.loop) v.remaining -= unscaledDelta;
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

}  // namespace engine
