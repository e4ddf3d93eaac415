// The crackle of a burning building: a low roar, a hiss, dense small pops and now and then a
// snap. Played again before each play ends, so its soft ends overlap into one long sound.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

// Seconds from one start of the crackle to the next; the clip is kFireCrackleOverlap longer,
// and its fades over that stretch cross into each other.
constexpr double kFireCrackleEvery = 2.5;
constexpr double kFireCrackleOverlap = 0.5;
// Its volume under the effects volume: a fire is loud, but it goes on and on.
constexpr float kFireCrackleVolume = 0.55f;

// Deterministic; some tens of milliseconds to make.
engine::AudioClipPtr MakeFireCrackle();

}  // namespace content
