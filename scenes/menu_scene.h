// The main menu scene (scene 0): the island seen from a slowly circling camera behind the
// menu panel.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// Templates are read on the game thread (about a third of a second once per process).
void BuildMenuScene(engine::Engine& engine);

}  // namespace game
