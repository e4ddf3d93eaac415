// A showcase scene with every authored template, for looking at the content.
#pragma once

#include <optional>

#include "engine/math.h"

namespace engine {
class Engine;
}

namespace content {

// Where the gallery's camera stands and looks (world units).
struct GalleryView {
  engine::Vec3 eye{34, 42, 66};
  engine::Vec3 target{34, 0, 24};
};

// The view from POMERIN_GALLERY_VIEW="ex,ey,ez,tx,ty,tz" (for close-ups), else the overview.
GalleryView GalleryViewFromEnvironment();

void BuildGallery(engine::Engine& engine);
void BuildGalleryWithView(engine::Engine& engine, const GalleryView& view);

}  // namespace content
