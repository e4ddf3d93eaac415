// A scene object's sound: its main clip as one voice, one-shots as voices of their own.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/engine.h"

namespace engine {

namespace {

// Keeps at most one tracked backend voice for the main clip, with a voice_ of 0 meaning none. Play
// stops the old voice before starting another, and Update sends a volume only when the field has
// changed. One-shots go straight to the backend and their ids are dropped, so Stop cannot reach
// them.
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (voice_ == 0 || volume == appliedVolume_) return;
  engine().audio().backend().SetVolume(voice_, Clamp01(volume));
  appliedVolume_ = volume;
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  voice_ = engine().audio().backend().Play(clip, Clamp01(volume), 0, loop);
  // Stores the unclamped value because Update compares the raw field: at volume 1.5, a stored 1
  // would look like a change.
  appliedVolume_ = volume;
}

void AudioSource::Stop() {
  if (voice_ != 0) engine().audio().backend().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && engine().audio().backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  engine().audio().backend().Play(oneShot, Clamp01(volume * volumeScale), 0, false);
}

}  // namespace engine
