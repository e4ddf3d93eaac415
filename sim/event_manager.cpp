// Need events and fires.
#include "sim/event_manager.h"

#include <algorithm>

#include "city/data_manager.h"
#include "construction/construction_manager.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "sim/burn_notes.h"
#include "sim/need_events.h"
#include "sim/resource_needs_panel.h"
#include "traffic/ai_director.h"

namespace game {

// Raises random needs, sends vehicles to them and ages the burning buildings. Update steps the
// fires first and then the event timer, which lets MakeEvent pick a kind and a building for
// RaiseEvent. Fires is shared and can grow or move while it is walked, so the code uses indexes
// and copies instead of holding references across calls. A burnt-out fire leaves the list before
// BurnDown notes the reason and has the building burnt.
void EventManager::ResetStatics() {
  Fires.clear();
  BurnNotes::ByCell.clear();
}

void EventManager::RemoveFire(const Structure* str) {
  auto it =
      std::find_if(Fires.begin(), Fires.end(), [&](const Fire& f) { return f.str.get() == str; });
  if (it != Fires.end()) Fires.erase(it);
}

float EventManager::EventInterval(int population) {
  // Whole-number division: population 99 gives 1000 / 100 = 10 s, 0 gives 1000, cut to 90, and
  // 1000 or more gives 0, an event nearly every frame. The max keeps a population of -1 from
  // dividing by zero.
  const int whole = content::kEventIntervalScale / (std::max(population, 0) + 1);
  return std::clamp(float(whole), 0.f, content::kEventIntervalMax);
}

void EventManager::Start() {
  if (!DataManager::PLAYER) return;
  // A copy: a vehicle sent now must not see the list change under it.
  const std::vector<StructurePtr> all = DataManager::PLAYER->Structures;
  for (const StructurePtr& s : all) {
    // The park need is not in this list, so no vehicle is sent again for it.
    for (int kind : {kFireEvent, kIllnessEvent, kCrimeEvent, kGarbageEvent}) {
      const StructurePtr link = ServiceLink(*s, kind);
      if (NeedFlag(*s, kind) && link) SendVehicle(link, s, kind);
    }
  }
}

void EventManager::Update() {
  if (!DataManager::PLAYER) return;
  const float dt = engine().time().deltaTime;
  StepFires(dt);
  eventTimer += dt;
  if (eventTimer > EventInterval(DataManager::PLAYER->Population)) {
    MakeEvent();
    // Reset even when MakeEvent found no building, so the next try waits a full interval.
    eventTimer = 0;
  }
}

void EventManager::StepFires(float dt) {
  // Fires grow while this runs (a spread appends one), so index and length are read afresh.
  for (std::size_t i = 0; i < Fires.size(); ++i) {
    Fires[i].t += dt;
    Fires[i].spreadCooldown += dt;
    // Burning down is tested before spreading, so a fire due for both does not spread any more.
    // With 40 s and 20 s it spreads once, at about 20 s.
    if (Fires[i].t >= fireLength) {
      // Copied because the erase destroys the record, while BurnDown still needs its building.
      const Fire burnt = Fires[i];
      Fires.erase(Fires.begin() + std::ptrdiff_t(i));
      BurnDown(burnt);
      // The fire that moved into position i waits until the next frame.
    } else if (Fires[i].spreadCooldown >= fireSpreadCooldown) {
      SpreadFire(Fires[i]);
      // Looked up by index again, since the spread may have appended a fire and moved the records.
      Fires[i].spreadCooldown = 0;
    }
  }
}

void EventManager::BurnDown(const Fire& fire) {
  // The reason is read from the building's present station link and roads, so it is noted before
  // CM burns the building.
  if (dataManager && fire.str)
    BurnNotes::Note({fire.str->anchorX(), fire.str->anchorZ()},
                    WhyBurntDown(*fire.str, *dataManager));
  if (CM) CM->BurnStructure(fire);
}

StructurePtr EventManager::MakeEvent() {
  if (!DataManager::PLAYER) return nullptr;
  engine::Random& random = engine().random();
  const int kind = random.Range(0, kNeedEventCount);
  const std::vector<StructurePtr> candidates =
      EventCandidates(*DataManager::PLAYER, kind, distanceMin);
  // With no candidates there is no index to draw, so the event is dropped.
  if (candidates.empty()) return nullptr;
  return RaiseEvent(kind, candidates[std::size_t(random.Range(0, int(candidates.size())))]);
}

StructurePtr EventManager::RaiseEvent(int kind, const StructurePtr& str) {
  ResourceNeedsPanel* panel = str ? str->panel.get() : nullptr;
  if (!panel) return nullptr;  // still being built
  // Refused before the flag is set, so a null result leaves the building unchanged.
  if (kind == kParkEvent && str->park) return nullptr;
  NeedFlag(*str, kind) = true;
  panel->SetResource(NeedIcon(kind), true, str);
  // Without a link the need stays flagged and the building is still returned; only a fire logs the
  // lack.
  if (const StructurePtr link = ServiceLink(*str, kind))
    SendVehicle(link, str, kind);
  else if (kind == kFireEvent)
    engine::log::Error("No Fire Station");
  return str;
}

void EventManager::SpreadFire(const Fire& fire) {
  // A copy: catching fire appends to Fires, which may move the record `fire` refers to.
  const StructurePtr burning = fire.str;
  if (!burning || !DataManager::PLAYER) return;
  const Player& city = *DataManager::PLAYER;
  for (const GridPos3 cell :
       DataManager::GetNeighboursTypesForFire({burning->anchorX(), burning->anchorZ()})) {
    const StructurePtr s = city.GetStructureFromPosition({cell.x, cell.z});
    // A building without a panel is passed over because the icon, which starts the fire, is set
    // through it.
    if (!s || !s->panel || s->kind() != ResourceType::Capacity) continue;  // houses only
    s->needFireman = true;
    s->panel->SetResource(NeedIcon(kFireEvent), true, s);
    if (s->ClosestFireStation) SendVehicle(s->ClosestFireStation, s, kFireEvent);
    // Ends at the first house that qualifies, so one spread reaches at most one house.
    return;
  }
}

void EventManager::SendVehicle(const StructurePtr& from, const StructurePtr& to, int kind) {
  if (_AIdirector) _AIdirector->SendServiceVehicle(from, to, kind);
}

}  // namespace game
