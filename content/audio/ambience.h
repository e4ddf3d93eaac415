// Loopable background atmospheres for the time of day and the weather.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

enum class AmbienceKind { kForestDay, kForestNight, kRain, kWind };
constexpr int kAmbienceKindCount = 4;

// About twenty seconds, folded so the end runs into the start without a seam; deterministic.
engine::AudioClipPtr MakeAmbience(AmbienceKind kind);

}  // namespace content
