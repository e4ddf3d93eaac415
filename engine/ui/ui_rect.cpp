// Rect registration and the anchor / pivot / world-point placement of one rect.
#include "engine/ui/ui_rect.h"

#include "engine/engine.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"

namespace engine {

void UiRect::Awake() { engine().ui().Register(this); }

void UiRect::OnDestroy() { engine().ui().Unregister(this); }

bool UiRect::LayOut(const Rect& parent, float parentScale) {
  Rect within = parent;
  const Rect bounds = parent;  // the screen, for a root rect
  if (followWorld) {
    const Camera* camera = engine().render().camera.get();
    if (!camera) return false;
    const Vec3 s =
        camera->WorldToScreenPoint(object().position() + worldOffset, engine().display());
    if (s.z <= 0) return false;
    within = {{s.x, s.y}, {s.x, s.y}};
  }
  const Vec2 spanMin = within.min + anchorMin * within.size();
  const Vec2 span = within.min + anchorMax * within.size() - spanMin;
  const Vec2 pivotPoint = spanMin + pivot * span + anchoredPosition * parentScale;
  const Vec2 size = (span + sizeDelta * parentScale) * scale;
  screenRect_.min = pivotPoint - pivot * size;
  screenRect_.max = screenRect_.min + size;
  // Hundreds of labels pinned over a town: those more than their own size off the screen are
  // not laid out or drawn (the margin leaves room for children that stick out a little).
  if (followWorld && !keepOnScreen &&
      (glm::any(glm::lessThan(screenRect_.max + size, bounds.min)) ||
       glm::any(glm::greaterThan(screenRect_.min - size, bounds.max))))
    return false;
  if (followWorld && keepOnScreen) {
    // Right and top edges first, so a rect larger than the screen keeps its left and bottom.
    const Vec2 over = glm::max(screenRect_.max - bounds.max, Vec2(0));
    screenRect_.min -= over;
    screenRect_.max -= over;
    const Vec2 under = glm::max(bounds.min - screenRect_.min, Vec2(0));
    screenRect_.min += under;
    screenRect_.max += under;
  }
  pixelScale_ = parentScale * scale;
  return true;
}

}  // namespace engine
