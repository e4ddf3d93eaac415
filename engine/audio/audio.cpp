// The audio service: master volume and one-shots placed relative to the main camera.
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"

namespace engine {

Audio::Audio(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

void Audio::SetMasterVolume(float v) {
  master_ = std::clamp(v, 0.f, 1.f);
  backend_->SetMasterVolume(muted_ ? 0 : master_);
}

void Audio::SetMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  backend_->SetMasterVolume(muted_ ? 0 : master_);
}

VoiceId Audio::PlayClipAtPoint(const AudioClipPtr& clip, const Vec3& world, float volume) {
  volume = std::clamp(volume, 0.f, 1.f);
  const Camera* camera = engine_.render().camera.get();
  if (!camera) return backend_->Play(clip, volume, 0, false);

  const SceneObject& listener = camera->object();
  const Vec3 toPoint = world - listener.position();
  const float distance = glm::length(toPoint);
  // Linear roll-off: it reaches silence exactly at maxDistance, which a city view needs so
  // far-off sounds do not pile up into a hum.
  float gain = 1;
  if (distance > minDistance)
    gain = distance >= maxDistance ? 0 : 1 - (distance - minDistance) / (maxDistance - minDistance);
  if (gain <= 0) return 0;  // inaudible: no voice
  const float pan =
      distance > 1e-4f ? std::clamp(glm::dot(listener.right(), toPoint / distance), -1.f, 1.f) : 0;
  return backend_->Play(clip, volume * gain, pan, false);
}

}  // namespace engine
