// A showcase scene with every authored template, for looking at the content.
#include "content/gallery.h"

#include "engine/engine.h"

namespace content {

void BuildGallery(engine::Engine&) {}

}  // namespace content
