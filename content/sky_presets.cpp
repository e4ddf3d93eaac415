// The calendar's looks.
#include "content/sky_presets.h"

namespace content {

SkyPreset DaySky() {
  SkyPreset p;
  p.sky = {{0.32f, 0.55f, 0.86f, 1}, {0.75f, 0.85f, 0.95f, 1}, {0.55f, 0.6f, 0.65f, 1}, 1.5f};
  p.fog = {0.75f, 0.85f, 0.95f, 1};
  p.ambient = {0.42f, 0.45f, 0.5f, 1};
  p.sunColor = {1, 0.96f, 0.9f, 1};
  p.light = 1.1f;
  return p;
}

SkyPreset NightSky() {
  SkyPreset p;
  p.sky = {{0.01f, 0.02f, 0.06f, 1}, {0.07f, 0.09f, 0.17f, 1}, {0.03f, 0.04f, 0.07f, 1}, 1.2f};
  p.fog = {0.07f, 0.09f, 0.16f, 1};
  p.ambient = {0.13f, 0.15f, 0.25f, 1};
  p.sunColor = {0.62f, 0.72f, 1, 1};
  p.light = 0.2f;
  return p;
}

SkyPreset RainSky() {
  SkyPreset p;
  p.sky = {{0.2f, 0.22f, 0.26f, 1}, {0.36f, 0.38f, 0.42f, 1}, {0.24f, 0.25f, 0.28f, 1}, 0.8f};
  p.fog = {0.33f, 0.35f, 0.39f, 1};
  p.ambient = {0.24f, 0.26f, 0.3f, 1};
  p.sunColor = {0.5f, 0.53f, 0.58f, 1};  // the sun behind the clouds: a wet, darker town
  p.light = 0.6f;  // not used by the calendar: the rain keeps the light of the time of day
  return p;
}

}  // namespace content
