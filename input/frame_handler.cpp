// The input component's frame: Esc, zoom and keys, the drag step while placing, then the
// camera pan and taps.
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "input/input_manager.h"

namespace game {

void InputManager::Update() {
  const engine::Input& in = engine().input();
  if (in.GetPointerDown()) {
    // The press point is also the drag's: a drag of the preview skips the camera step that
    // would otherwise note it.
    dragOrigin = {in.pointerPosition(), 0};
    pressOnWidget_ = engine().ui().IsPointerOverWidget();
    pinched_ = false;
  }
  if (in.touchCount() >= 2) pinched_ = true;
  if (in.keyEscape()) {
    // Esc is used up here when it cancels or closes something; otherwise the pause menu has it.
    const auto open = [](const engine::ObjectHandle& h) { return h && h->activeInHierarchy(); };
    if (placing()) {
      CancelBuildClick();
      engine().input().UseEscape();
    } else if (destroying()) {
      DestroyClick(false);
      CancelDestroyClick();
      engine().input().UseEscape();
    } else if (open(PropPanel) || open(buildPanel) || open(CircleCanvas) ||
               open(PanelTransform) || open(MoneyPanel)) {
      // closes what a tap on empty ground closes, and the budget panel
      ShowPropPanel(false);
      ShowBuildPanel(false);
      ShowBuildingInfoPanel(false);
      ShowInfoPanel(false);
      ShowMoneyPanel(false);
      engine().input().UseEscape();
    }
  }
  Zoom();
  KeyboardCamera();
  if (placing()) {
    // A cell under a still cursor may change (debris, a demolition): the cache notices.
    if (PlaceObject) {
      const bool ok = checkAvaliable();
      LiftPreviewUnlessFits(ok);
      PlaceArrowFrame(ok);
    }
    if (!DragStep()) return;
  }
  MoveCamera();
}

}  // namespace game
