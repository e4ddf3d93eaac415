// The `dump FILE` view of the game.
#include "input/state_dump.h"

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "input/input_manager.h"
#include "input/order_undo.h"
#include "sim/sim_dump.h"
#include "traffic/traffic_dump.h"
#include "ui/away_panel.h"
#include "ui/hints_line.h"
#include "ui/in_game_menus.h"
#include "ui/build_panel_ui.h"
#include "ui/money_panel_ui.h"
#include "ui/overlay_forecast_dump.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Collects the game's present state into one JSON object, mixing values read directly from the
// world with sections that other dump functions add or return. Components missing from the world
// leave their own section out, while a missing player is written as null. The order of calls
// matters: the budget panel is refreshed and the UI laid out before the panel names and texts are
// read from the draw order. The JSON type keeps insertion order, so moving a section here also
// moves it in the output.
Json Vec(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json PlayerFields(const Player& p) {
  return {{"PlayerID", p.PlayerID},   {"Population", p.Population},
          {"OyOrani", p.OyOrani},     {"LastSave", p.LastSave},
          {"DaysLeft", p.DaysLeft},   {"NormalTimer", p.NormalTimer},
          {"Money", p.Money},         {"Power", p.Power},
          {"Water", p.Water},         {"Office", p.Office},
          {"Capacity", p.Capacity},   {"TaxRate", p.TaxRate},
          {"Bank", p.Bank}};
}

}  // namespace

Json DumpState(engine::Engine& engine, const CityWorld& world) {
  Json out;
  if (const InputManager* input = world.inputManager.get()) {
    out["mode"] = {{"Tur", input->Tur}, {"Level", input->Level}, {"Index", input->Index}};
    out["cursor"] = Vec(input->object().position());
  }
  out["player"] = DataManager::PLAYER ? PlayerFields(*DataManager::PLAYER) : Json();
  Json panels = Json::array(), texts = Json::array();
  // A budget panel opened earlier in this frame shows its figures from its first frame on.
  if (MoneyPanelUI* budget = world.moneyPanelUI.get(); budget && budget->object().activeSelf())
    budget->Refresh();
  engine.ui().Layout();  // panels opened or closed earlier in this frame count
  for (const engine::UiRect* rect : engine.ui().drawOrder()) {
    const engine::SceneObject& o = rect->object();
    if (o.GetComponent<engine::Panel>()) panels.push_back(o.name);
    // Texts without content are skipped, so a label that was cleared, such as the head count of a
    // service, leaves no empty entry in the list.
    if (const auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty())
      texts.push_back(text->text);
  }
  out["panels"] = std::move(panels);
  out["texts"] = std::move(texts);
  DumpSimulation(out, world.timeManager.get());
  out["traffic"] = DumpTraffic(world);
  DumpOverlayAndForecast(out, world);
  // Merges the menus' sections into the top level; a key that is already present would be
  // overwritten.
  out.update(DumpMenus(engine));
  if (const UIManager* hud = world.uiManager.get())
    out["hud"] = {{"isSpawnPedestrian", hud->isSpawnPedestrian}, {"isSpawnCar", hud->isSpawnCar}};
  // Adds to the section written just above, so it must come after it: assigning "hud" later would
  // drop the page. Without a UIManager the indexing creates the section itself.
  if (const BuildPanelUI* menu = world.buildPanelUI.get()) out["hud"]["page"] = menu->page();
  if (const HintsLine* hints = world.hintsLine.get()) out["hints"] = hints->Dump();
  if (const AwayPanel* away = world.awayPanel.get()) out["away"] = away->Dump();
  if (const OrderUndo* undo = world.orderUndo.get())
    out["undo"] = {{"SecondsLeft", undo->SecondsLeft()}};
  return out;
}

}  // namespace game
