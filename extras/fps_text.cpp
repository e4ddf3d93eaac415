// The frame-rate readout's refresh.
#include "extras/fps_text.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"

namespace game {

void FPStext::Start() { text = object().GetComponent<engine::Text>(); }

void FPStext::Update() {
  const engine::Time& time = engine().time();
  if (!text || !(time.unscaledTime > _timer)) return;
  // A frame of no measured length (the very first) has no rate to show yet.
  if (time.unscaledDeltaTime <= 0) return;
  text->text = std::to_string(long(std::min(1.0 / double(time.unscaledDeltaTime), 1e6)));
  _timer = float(time.unscaledTime + _hudRefreshRate);
}

}  // namespace game
