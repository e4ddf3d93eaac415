// A burst of confetti over the screen: the particles of a won election.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/handle.h"
#include "sim/time_manager.h"

namespace game {

// On an object with a UiRect covering the area to shower; Play throws the pieces up from the
// bottom edge, they tumble down and are gone after a few seconds (game time).
class ConfettiBurst : public ParticleEffect {
 public:
  int pieces = 90;
  float lifetime = 3.5f;  // seconds

  void Play() override;
  void Update() override;
  bool playing() const { return !pieces_.empty(); }

 private:
  struct Piece {
    engine::ObjectHandle object;
    engine::Vec2 position, velocity;  // reference pixels from the centre, per second
    float age = 0;
  };
  std::vector<Piece> pieces_;
};

}  // namespace game
