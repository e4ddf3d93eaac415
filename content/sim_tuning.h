// Tunable values of the living city: the tax slider's range, the rain showers, and how much
// game time one frame carries while a script skips a day.
#pragma once

namespace content {

// The tax slider; above 0.3 the citizens' happiness is zero, so the range ends there.
constexpr float kTaxMin = 0, kTaxMax = 0.3f;

// Seconds of one rain shower (the dry spells between them are fixed by the calendar).
constexpr float kRainMinLength = 15, kRainMaxLength = 35;

// Game seconds per frame while `skipday` runs: big enough to be quick, well under the
// 50 seconds that would carry a frame past nightfall.
constexpr float kSkipDayFrameSeconds = 1;

}  // namespace content
