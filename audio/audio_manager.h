// Numbered sound effects of the game: the components that build, demolish, refuse or announce
// ask for effect 0 to 9 (build start, demolish, completion, prop panel/payment, debris,
// collapse, refusal, panel open, election won, election lost).
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class AudioManager : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> clips;  // the effects, indexed by effect number
  engine::Handle<engine::AudioSource> Source;  // where non-positional effects play

  // clips[a] once on Source as a one-shot, over whatever Source plays.
  void PlayAudio(int a);
  // clips[audio] once at a world point at full volume, independent of Source.
  void PlayAudioAt(int audio, engine::Vec3 position);
  // Both play at the player's effects volume (VolumeSettings), 1 at full.

 private:
  const engine::AudioClipPtr* ClipFor(int effect) const;  // null (and an assert) when unknown
};

}  // namespace game
