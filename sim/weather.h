// A sky and light preset of the calendar: what the sky, the fog and the ambient light look
// like, and the intensity the main light fades to.
#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/render/render_state.h"

namespace game {

// The whole backdrop that "the sky" stands for: the gradient, the fog that blends the far
// ground into it, and the ambient light it casts.
struct Skybox {
  std::shared_ptr<engine::SkyMaterial> sky = std::make_shared<engine::SkyMaterial>();
  engine::Color fog{0.75f, 0.85f, 0.95f, 1};
  engine::Color ambient{0.42f, 0.45f, 0.5f, 1};
  engine::Color sunColor{1, 0.96f, 0.9f, 1};
};

struct Weather {
  std::shared_ptr<const Skybox> skybox;  // null: the sky is left as it is
  float light = 1;                       // intensity of the main light
};

// Shows the backdrop: sky gradient, fog colour, ambient light and the main light's colour.
void ShowSky(engine::RenderState& render, const Skybox& skybox);

}  // namespace game
