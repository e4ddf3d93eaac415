// A showcase scene with every authored template, for looking at the content.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void BuildGallery(engine::Engine& engine);

}  // namespace content
