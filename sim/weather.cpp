// Showing a sky preset.
#include "sim/weather.h"

#include "engine/render/light.h"

namespace game {

void ShowSky(engine::RenderState& render, const Skybox& skybox) {
  render.sky = skybox.sky;
  render.fog.color = skybox.fog;
  render.ambient = skybox.ambient;
  // The sun handle may be empty; sky, fog and ambient light still change, only its colour is
  // skipped.
  if (engine::Light* sun = render.sun.get()) sun->color = skybox.sunColor;
}

}  // namespace game
