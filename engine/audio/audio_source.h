// A sound source on a scene object: one clip at a time plus any number of one-shots.
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;  // 0..1; changes apply to the playing clip at once
  bool loop = false;
  bool playOnAwake = false;

  void Start() override;
  void Update() override;     // pushes volume changes
  void OnDestroy() override;  // stops the main clip

  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip over whatever plays, at volume x volumeScale; not stopped by Stop nor when
  // the object goes, so a sound of something being removed still finishes.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

 private:
  VoiceId voice_ = 0;
  float appliedVolume_ = -1;
};

}  // namespace engine
