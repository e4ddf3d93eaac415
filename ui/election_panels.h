// The election widgets: the labels at the top left (months left, the share on its coloured
// bar), the term's status panel they open, and the result panel of a vote with its confetti.
#pragma once

#include <vector>

#include "engine/scene/handle.h"

namespace engine {
class Engine;
}

namespace game {

class TimeManager;

// Builds the widgets and wires them into the calendar. `hideWhileResult` are hidden while the
// result panel is open and come back when a won result is closed.
void BuildElectionPanels(engine::Engine& engine, TimeManager& time,
                         const std::vector<engine::ObjectHandle>& hideWhileResult);

}  // namespace game
