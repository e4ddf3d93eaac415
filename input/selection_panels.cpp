// The selection panels: the information panel over a building (name, head count, floor bar),
// the coverage circle of a service, the prop panel with its removal price, the budget panel.
// A closed panel is inactive; the world-anchored ones also park at (-100, -100, -100).
#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "city/data_manager.h"
#include "construction/props_manager.h"
#include "engine/engine.h"
#include "engine/platform/number_format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "input/input_manager.h"
#include "sim/burn_notes.h"
#include "sim/resource_manager.h"

namespace game {

namespace {

// Opens, fills and closes the panels from the city's data. The bool overloads of ShowInfoPanel and
// ShowBuildingInfoPanel close whatever value they get, while ShowPropPanel and ShowMoneyPanel
// follow their flag. Opening the prop or budget panel closes the others; those closing calls
// return before closing anything further, so the two functions can call each other without
// looping.
constexpr int kPropSound = 3, kDebrisSound = 4, kRefusalSound = 6, kPanelSound = 7;
constexpr int kDebris = 4;
const engine::Vec3 kParked{-100, -100, -100};
constexpr float kPropPanelHeight = 1.5f;  // world units: over a tree's crown

void SetActive(const engine::ObjectHandle& h, bool active) {
  if (engine::SceneObject* o = h.get()) o->SetActive(active);
}

}  // namespace

void InputManager::ShowInfoPanel(const StructurePtr& s, const structure& str) {
  if (A_M) A_M->PlayAudio(kPanelSound);
  ShowBuildPanel(false);
  if (info) info->text = str.Name.empty() ? names.at(std::size_t(s->Tur)) : str.Name;
  const engine::Vec2 c = OrtalamaAl(s->xPositions, s->zPositions);
  if (engine::SceneObject* panel = PanelTransform.get()) {
    // The height grows with the building: a str.height of 3 and a KatSayisi of 1 put the panel at
    // 3 * (1 + 2) = 9, above the top floor.
    panel->SetPosition({c.x * DataManager::GridSize, float(str.height * (s->KatSayisi + 2)),
                        c.y * DataManager::GridSize});
    panel->SetActive(true);
  }
  strx = s;
  // KatSayisi counts from zero here, hence the + 1: a ResourceAmmount of 4 with KatSayisi 2 gives
  // 12.
  const int capacity = str.ResourceAmmount * (s->KatSayisi + 1);
  const Player& city = *DataManager::PLAYER;
  float count = 0;
  if (s->Tur == 2) {
    // Applies the city-wide rate to this building: an Unemployment of 0.25 and a capacity of 12
    // show as 9/12. For Tur 1 the building instead gets its share of the population: 12 of a city
    // Capacity of 120, with 60 people, shows 6/12.
    count = (1 - ResourceManager::Unemployment) * float(capacity);
  } else if (s->Tur == 1) {
    // No finished house yet (the tapped one still being built): nobody lives here.
    count = city.Capacity > 0 ? float(capacity) / float(city.Capacity) * float(city.Population) : 0;
  } else {
    // Other kinds have no head count, so what the previously shown building left in the panel is
    // wiped.
    if (kisiSayisi) kisiSayisi->text.clear();
    if (level) level->fillAmount = 0;
    return;
  }
  if (kisiSayisi) kisiSayisi->text = fmt::format("{}/{}", int(count), capacity);
  if (level) level->fillAmount = float(s->KatSayisi) * 0.25f;
}

void InputManager::ShowInfoPanel(bool) {
  if (engine::SceneObject* panel = PanelTransform.get()) {
    panel->SetPosition(kParked);
    panel->SetActive(false);
  }
}

void InputManager::ShowBuildingInfoPanel(const engine::Vec3& position, int radius) {
  engine::SceneObject* circle = CircleCanvas.get();
  if (!circle) return;
  // Only x and z follow the building; the circle keeps its own height, both here and when it is
  // parked.
  circle->SetPosition({position.x, circle->position().y, position.z});
  circle->SetLocalScale(engine::Vec3(float(radius)));
  circle->SetActive(true);
}

void InputManager::ShowBuildingInfoPanel(bool) {
  engine::SceneObject* circle = CircleCanvas.get();
  if (!circle) return;
  circle->SetPosition({-100, circle->position().y, -100});
  circle->SetLocalScale(engine::Vec3(1));
  circle->SetActive(false);
}

// TouchedPos must be set before opening, as it gives the panel's place, the prop and the burn
// note. Closing resets it to zero, so code that still needs the cell has to read it first.
void InputManager::ShowPropPanel(bool status) {
  SetActive(PropPanel, status);
  if (engine::SceneObject* panel = PropPanel.get(); panel && status)
    panel->SetPosition({float(TouchedPos.x * DataManager::GridSize), kPropPanelHeight,
                        float(TouchedPos.z * DataManager::GridSize)});
  if (!status) {
    TouchedPos = {0, 0, 0};
    return;
  }
  const Props* prop = DataManager::GetProp(TouchedPos);
  // A cell without a prop record falls back to kind 0 and so shows the price of the first prop
  // type.
  const int kind = prop ? prop->index : 0;
  if (A_M) A_M->PlayAudio(kind == kDebris ? kDebrisSound : kPropSound);
  ShowBuildPanel(false);
  ShowMoneyPanel(false);
  ShowBuildingInfoPanel(false);
  ShowInfoPanel(false);
  if (PropPanelNote) {
    const auto burnt = BurnNotes::At({TouchedPos.x, TouchedPos.z});
    PropPanelNote->text = burnt ? BurnNoteText(*burnt) : "";
  }
  if (!PropPanelText || !propsManager) return;
  const int cost = propsManager->PropTypes.at(std::size_t(kind)).CostOfRemoval;
  PropPanelText->color =
      cost < DataManager::PLAYER->Money ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
  PropPanelText->text = engine::FormatWhole(cost) + "$";
}

void InputManager::ShowMoneyPanel(bool status) {
  // Opening without a Bank is refused before any panel changes, so whatever was open stays open.
  // Closing skips this test and works in either case.
  if (status && !DataManager::PLAYER->Bank) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return;
  }
  SetActive(MoneyPanel, status);
  if (!status) return;
  if (A_M) A_M->PlayAudio(kPanelSound);
  ShowBuildPanel(false);
  ShowInfoPanel(false);
  ShowPropPanel(false);
  ShowBuildingInfoPanel(false);
}

}  // namespace game
