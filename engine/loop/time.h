// Frame time as the game sees it: scaled and unscaled, plus the fixed physics step.
#pragma once

namespace engine {

struct Time {
  float deltaTime = 0;          // seconds of game time this frame (scaled)
  float unscaledDeltaTime = 0;  // seconds of real frame time
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // physics step, game seconds
  double time = 0;               // game seconds since start (scaled)
  double unscaledTime = 0;
  long frameCount = 0;
  bool inFixedStep = false;  // true while FixedUpdate runs; deltaTime is then the fixed step
};

}  // namespace engine
