// Walkers.
#include "traffic/ai_agent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "traffic/ai_director.h"

namespace game {

using engine::Vec3;

// The walker already stands at pathToGo[0], so index starts at 1 and the first leg leads to
// pathToGo[1].
void AiAgent::Initialize(std::vector<Vec3> path) {
  pathToGo = std::move(path);
  index = 1;
  moveFlag = true;
  endPosition = pathToGo.size() > 1 ? pathToGo[1] : Vec3(0);
}

void AiAgent::Update() {
  if (!moveFlag) return;
  // The index test comes first, so Move() runs only while a waypoint remains; 0.05 units counts as
  // reached.
  if (index < int(pathToGo.size()) && Move() < 0.05f) {
    ++index;
    if (index >= int(pathToGo.size())) {
      moveFlag = false;
      --AiDirector::SpawnedAI;
      engine().scene().Destroy(object());
    } else {
      endPosition = pathToGo[index];
    }
  }
}

float AiAgent::Move() {
  engine::SceneObject& o = object();
  const float dt = engine().time().deltaTime;
  const Vec3 from = o.position();
  const Vec3 target{endPosition.x, from.y, endPosition.z};
  const Vec3 toTarget = target - from;
  const float left = glm::length(toTarget);
  const float step = speed * dt;
  // A step that would pass the waypoint lands on it instead. This also keeps left from being zero
  // in the division: with left 0 the first branch is taken.
  const Vec3 now = left <= step ? target : from + toTarget * (step / left);
  o.SetPosition(now);
  const Vec3 look = target - now;
  if (glm::length(look) > 1e-5f) {
    const engine::Quat want =
        engine::QuatFromEuler({0, glm::degrees(std::atan2(look.x, look.z)), 0});
    // The blend is capped at 1 so that a long frame cannot turn the walker past the wanted
    // heading.
    o.SetRotation(glm::slerp(o.rotation(), want, std::min(dt * rotationSpeed, 1.f)));
  }
  return glm::distance(now, target);
}

void AiAgent::OnDestroy() {
  if (OnDeath) OnDeath();
}

}  // namespace game
