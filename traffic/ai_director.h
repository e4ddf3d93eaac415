// The traffic director: spawns walkers, cars and service vehicles and plans their routes.
#pragma once

#include "engine/scene/component.h"

namespace game {

class AiDirector : public engine::Component {};

}  // namespace game
