// The undo button at the right edge, under the traffic switches: shown for the seconds an
// order can still be taken back, counting them down.
#pragma once

#include "engine/scene/handle.h"
#include "scenes/city_world.h"

namespace engine {
class Engine;
}

namespace game {

class OrderUndo;

// Makes the undo logic and its button, and tells the input component of it.
engine::Handle<OrderUndo> BuildUndoButton(engine::Engine& engine, const CityWorld& world);

}  // namespace game
