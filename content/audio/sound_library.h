// The game's sounds as content: the ten effects, the music tracks, the atmospheres and the
// fire's crackle, each made once per process on first use and shared from then on (safe from
// any thread).
#pragma once

#include <vector>

#include "content/audio/ambience.h"
#include "engine/audio/audio_clip.h"

namespace content {

class SoundLibrary {
 public:
  // Effect 0 .. 9 (see game::AudioManager); made on the calling thread, a few milliseconds.
  static const std::vector<engine::AudioClipPtr>& Effects();
  // Starts making the music on a worker thread and returns at once; call it early (a scene's
  // prepare step, or start-up) so that MusicTracks does not wait later.
  static void PrepareMusic();
  // Every track, a minute or more each; waits for PrepareMusic's worker (starting it if
  // nobody did).
  static const std::vector<engine::AudioClipPtr>& MusicTracks();
  // One atmosphere, made on first use (some tens of milliseconds).
  static engine::AudioClipPtr Ambience(AmbienceKind kind);
  // The crackle over a burning building, made on first use.
  static engine::AudioClipPtr FireCrackle();
};

}  // namespace content
