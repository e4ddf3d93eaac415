// The undo button and its logic, wired.
#include "ui/undo_button.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "input/input_manager.h"
#include "input/order_undo.h"
#include "input/panels/widget_kit.h"
#include "ui/hud.h"

namespace game {

using namespace widget_kit;

// Creates the undo logic on its own scene object and a separate button that calls it, then links
// the two and hands the logic to the input manager and the caller.
engine::Handle<OrderUndo> BuildUndoButton(engine::Engine& e, const CityWorld& world) {
  engine::SceneObject& o = e.scene().Create("OrderUndo");
  auto& undo = o.AddComponent<OrderUndo>();
  undo.CM = world.constructionManager;
  undo.A_M = world.audioManager;
  OrderUndo* u = &undo;
  auto& button = Placed(e, "UndoButton", nullptr, {1, 1}, {-16, -(kHudRowTop + 360)}, {156, 64})
                     .AddComponent<engine::Button>();
  // The listener keeps a plain pointer, so the OrderUndo component must outlive any click.
  button.AddListener([u] { u->Undo(); });
  button.color = {0.85f, 0.55f, 0.15f, 1};
  button.cornerRadius = 12;
  button.fontSize = 24;
  // Starts hidden, since no order has been given yet.
  button.object().SetActive(false);
  undo.button = button.object().GetHandle<engine::Button>();
  const engine::Handle<OrderUndo> handle = o.GetHandle<OrderUndo>();
  world.inputManager->orderUndo = handle;
  return handle;
}

}  // namespace game
