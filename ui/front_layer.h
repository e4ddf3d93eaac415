// Keeps the screen's fixed widgets drawn over the ones that follow the map: widgets draw in
// the order of the scene's roots, and a building's needs icons are made after the panels, so
// each frame the listed roots go back to the end of the roots, in list order (last on top).
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class FrontLayer : public engine::Component {
 public:
  std::vector<engine::ObjectHandle> objects;  // root objects, the topmost last

  void Update() override;  // re-roots only when another root was made after them
};

}  // namespace game
