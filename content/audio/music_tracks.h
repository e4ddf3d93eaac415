// The background music: calm tracks of a minute or more, composed and played by code.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

int MusicTrackCount();
// Track 0 .. MusicTrackCount() - 1, a streamed clip; deterministic; takes about a second
// (it mixes the track once to scale it), so make it off the frame thread (see SoundLibrary).
engine::AudioClipPtr MakeMusicTrack(int index);

}  // namespace content
