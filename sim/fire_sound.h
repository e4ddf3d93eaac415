// The crackle of a burning building, heard from its fire effect: quieter the farther the
// camera, panned by its side of the view, at the player's effects volume.
#pragma once

#include <array>

#include "content/audio/fire_crackle.h"
#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace game {

// On the fire effect. The clip plays at the effect's position and again every `every`
// seconds of real time, so the soft ends of two plays overlap into one long sound and each
// play hears the camera where it is then. Stops when the effect goes (the fire is out or the
// building gone).
class FireSound : public engine::Component {
 public:
  engine::AudioClipPtr clip;
  float every = float(content::kFireCrackleEvery);  // seconds between starts
  float volume = content::kFireCrackleVolume;       // under the effects volume

  void Update() override;
  void OnDestroy() override;

 private:
  double nextAt_ = -1;                       // unscaled time of the next start; -1: at once
  std::array<engine::VoiceId, 2> voices_{};  // the playing and the fading-out play
};

}  // namespace game
