// The shared materials of the content: one per look, so instanced drawing batches them.
#pragma once

#include "engine/render/material.h"

namespace content {

// White, lit: the colours come from the merged meshes' vertex colours.
engine::MaterialPtr BodyMaterial();
// Every window and glass pane of the city. Dim emission by day; a night-time feature raises
// its emission once for all buildings. The glass colour is in the vertex colours.
engine::MaterialPtr WindowMaterial();
// Unlit flames of the fire effect.
engine::MaterialPtr FlameMaterial();
// The glow a fire casts on the ground: unlit, see-through; the fire effect sets its opacity
// (its colour's alpha) from the daylight.
engine::MaterialPtr FireGlowMaterial();
// The daytime emission of WindowMaterial, for restoring it after the night.
constexpr engine::Color kWindowDayEmission{0.05f, 0.045f, 0.03f, 1};

}  // namespace content
