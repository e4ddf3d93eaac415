// The score board window as scene objects: title, status line, column heads, 12 visible rows
// of 99, paging buttons and a close button, readable in the 1280 x 720 reference layout.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class HSController;

// Builds the board under parent (the screen when null), hidden, with its controller wired;
// the caller sets the controller's population source and opens it with Show or Toggle.
HSController& BuildScoreBoard(engine::Engine& engine, engine::SceneObject* parent = nullptr);

}  // namespace game
