// The engine sample: a small lit scene with shadows, widgets, physics and a sound, and the
// render-benchmark scene. Both use the engine only.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void BuildSampleScene(engine::Engine& engine);
// A grid of `objects` low-poly objects under a camera that slowly circles them.
void BuildBenchScene(engine::Engine& engine, int objects);

}  // namespace app
