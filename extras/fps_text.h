// A frame-rate readout: writes the frames per second into the Text widget on its object.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace game {

class FPStext : public engine::Component {
 public:
  engine::Text* text = nullptr;  // the Text on this object, looked up at Start
  float _hudRefreshRate = 1;     // seconds of real time between two updates
  float _timer = 0;              // real time (unscaled seconds) when the next update is due

  void Start() override;
  // Once the real time passes _timer: the whole frames per second of the last frame (1 /
  // its real length, truncated: 16.9 ms reads 59).
  void Update() override;
};

}  // namespace game
