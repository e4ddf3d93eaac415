// The fixed widgets' place at the end of the roots.
#include "ui/front_layer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace game {

void FrontLayer::Update() {
  std::vector<engine::SceneObject*> wanted;
  for (const engine::ObjectHandle& h : objects)
    if (engine::SceneObject* o = h.get(); o && !o->parent()) wanted.push_back(o);
  const auto& roots = engine().scene().roots();
  if (roots.size() < wanted.size()) return;
  if (std::equal(wanted.begin(), wanted.end(), roots.end() - std::ptrdiff_t(wanted.size()))) return;
  // A root re-added goes to the end; this object (at the origin, no rect) is the stop between.
  for (engine::SceneObject* o : wanted) {
    o->SetParent(&object());
    o->SetParent(nullptr);
  }
}

}  // namespace game
