// The engine's audio service: the backend, master volumes and positioned one-shots.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/math.h"

namespace engine {

class Engine;

class Audio {
 public:
  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // A one-shot at a world point: quieter with distance from the main camera, panned by its
  // side of the view (pan = camera right . direction to the point). Full volume within
  // minDistance, falling linearly to silent at maxDistance (world units); returns 0 and plays
  // nothing when silent. With no camera: full volume, centred.
  VoiceId PlayClipAtPoint(const AudioClipPtr& clip, const Vec3& world, float volume = 1);
  float minDistance = 10;
  float maxDistance = 150;

  void SetMasterVolume(float v);  // 0..1, applied by the backend to every voice
  float masterVolume() const { return master_; }
  // Silences every voice without losing the master volume (the window mutes while it has no
  // focus); voices keep playing, so music goes on where it was.
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  void Update(float unscaledDelta) { backend_->Update(unscaledDelta); }

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  float master_ = 1;
  bool muted_ = false;
};

}  // namespace engine
