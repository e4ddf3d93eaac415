// The ten numbered effects of the game, synthesised: see game::AudioManager for the numbers.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

constexpr int kEffectCount = 10;

// Build start, demolish, completion chime, prop panel / payment, debris, collapse, refusal,
// panel open, election won, election lost; deterministic, a few milliseconds to make.
std::vector<engine::AudioClipPtr> MakeEffectClips();

}  // namespace content
