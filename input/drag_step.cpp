// The drag step of build mode: pressing on the preview drags it over the map, cell by cell;
// the camera stays still until the release.
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "input/input_manager.h"

namespace game {

void InputManager::DragCursorTo(const engine::Vec3& v) {
  // The cursor has to move first: the coverage circle and the fit test below both work from its
  // position.
  object().SetPosition(v);
  // Tur 0 is a road, which skips the turn toward a neighbouring road.
  if (Tur != 0)
    if (engine::SceneObject* preview = PlaceObject.get())
      preview->SetYaw(
          float(StructureManager::GetRotation(getSquares(selectedVariant(), int(v.x), int(v.z)))));
  ShowCoverageAtCursor();
  const bool ok = checkAvaliable();
  LiftPreviewUnlessFits(ok);
  PlaceArrowFrame(ok);
}

// True lets Update go on to MoveCamera; false keeps the camera still for this frame.
bool InputManager::DragStep() {
  const engine::Input& in = engine().input();
  const bool overWidget = engine().ui().IsPointerOverWidget();
  if (in.GetPointerDown() && !PlaceObject && !overWidget) {
    MakePreview();
    if (engine::SceneObject* under = RaycastGround()) object().SetPosition(under->position());
    checkAvaliable();
  }
  if (!PlaceObject) return false;
  if (in.GetPointer() && !overWidget) {
    // Latches until release, so the drag goes on when the pointer outruns the preview. A press
    // that starts elsewhere leaves it false and pans the camera.
    if (RaycastGround() == PlaceObject.get()) move = true;
    if (move) {
      const GridPos3 v = Raycast(true);
      // Off-map cells are ignored, and an unchanged cell skips the repeated work.
      if (v.x >= 0 && v.x < DataManager::MapSizeX * DataManager::GridSize && v.z >= 0 &&
          v.z < DataManager::MapSizeY * DataManager::GridSize &&
          engine::Vec3(v.x, v.y, v.z) != object().position())
        DragCursorTo({float(v.x), float(v.y), float(v.z)});
    }
  }
  if (!move) return true;
  if (!in.GetPointerUp()) return false;
  move = false;
  return true;
}

}  // namespace game
