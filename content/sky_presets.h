// The calendar's looks: the day, night and rain skies with their fog, ambient light, light
// colour and the main light's intensity.
#pragma once

#include "engine/render/render_state.h"

namespace content {

struct SkyPreset {
  engine::SkyMaterial sky;
  engine::Color fog, ambient, sunColor;
  float light;  // intensity of the main light
};

SkyPreset DaySky();    // a clear blue day
SkyPreset NightSky();  // deep blue with a pale moon light
SkyPreset RainSky();   // low grey clouds: darker and wetter, by day and by night

}  // namespace content
