// The build menu: a Build button that opens it, a tab per page (houses, offices, public
// buildings, fire stations, police stations, hospitals), the road button beside them, and
// one card per kind and level with its picture, name, price, what it gives and its upkeep,
// each pressing the input component's select handler.
#pragma once

#include "engine/scene/handle.h"

namespace engine {
class Engine;
}

namespace game {

class InputManager;
class StructureManager;
class BuildPanelUI;

engine::Handle<BuildPanelUI> BuildBuildMenu(engine::Engine& e, InputManager& input,
                                            const engine::Handle<StructureManager>& catalogue);

}  // namespace game
