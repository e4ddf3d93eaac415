// The crackle of a burning building.
#include "sim/fire_sound.h"

#include "audio/volume_settings.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace game {

void FireSound::Update() {
  const double now = engine().time().unscaledTime;
  if (!clip || (nextAt_ >= 0 && now < nextAt_)) return;
  // Real time, not game time: a script's fast frames must not pile plays on each other.
  nextAt_ = now + every;
  voices_[1] = voices_[0];
  voices_[0] = engine().audio().PlayClipAtPoint(
      clip, object().position(), volume * VolumeSettings::Effects(engine().settings()));
}

void FireSound::OnDestroy() {
  for (engine::VoiceId v : voices_)
    if (v != 0) engine().audio().backend().Stop(v);
}

}  // namespace game
