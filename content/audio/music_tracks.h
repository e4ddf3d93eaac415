// The background music: calm tracks of a minute or more, composed and played by code.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

int MusicTrackCount();
// Track 0 .. MusicTrackCount() - 1; deterministic; takes a noticeable fraction of a second,
// so make it off the frame thread (see SoundLibrary).
engine::AudioClipPtr MakeMusicTrack(int index);

}  // namespace content
