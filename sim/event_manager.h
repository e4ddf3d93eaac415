// Need events and fires: at intervals that shorten as the city grows, one house or office
// gets a need (fire, crime, illness, a park wanted, garbage) and its nearest service sends a
// vehicle; a fire spreads to a neighbouring house every 20 s and burns its building down
// after 40 s unless the fire engine arrives first.
#pragma once

#include <vector>

#include "city/structure.h"
#include "content/event_tuning.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class AiDirector;
class ConstructionManager;
class DataManager;

// One burning building; not saved (a restored burning house gets a fresh one).
struct Fire {
  StructurePtr str;
  float t = 0;               // seconds it has burnt
  float spreadCooldown = 0;  // seconds since it last spread
};

class EventManager : public engine::Component {
 public:
  // The burning buildings, in the order their fires started. The needs panel appends one when
  // it starts a fire effect; the fire timers, the panel and demolition remove them.
  static inline std::vector<Fire> Fires;
  // Cells: a building whose nearest service of the event's kind is this near is spared.
  static constexpr float distanceMin = content::kEventDistanceMin;

  // What a new game scene starts from: no fires and no burn notes.
  static void ResetStatics();

  float eventTimer = 0;                                     // seconds since the last event
  float fireSpreadCooldown = content::kFireSpreadCooldown;  // seconds between two spreads
  float fireLength = content::kFireLength;  // seconds until a fire burns the building down
  engine::Handle<ConstructionManager> CM;   // burns buildings down
  engine::Handle<AiDirector> _AIdirector;   // sends the service vehicles
  engine::Handle<DataManager> dataManager;  // the road queries behind a burn note

  // Sends vehicles again to the needs saved with the city (the scene's first frame, after the
  // city is restored and its service links computed).
  void Start() override;
  // The fire timers, then the event timer.
  void Update() override;

  // Seconds the event timer must exceed: 1000 / (population + 1) in whole numbers, 0..90.
  static float EventInterval(int population);

  // One random event: a kind, then a building among its candidates. The building hit, or null.
  StructurePtr MakeEvent();
  // The event of `kind` on a picked building: the flag, the icon (a fire starts with it) and a
  // vehicle from its link. Null when the building has no needs panel yet, or for a park
  // wanted by a house that has one.
  StructurePtr RaiseEvent(int kind, const StructurePtr& str);
  // The first house around the burning building (scan order of the fire neighbours) catches
  // fire, or gets one more truck when it burns already; offices never catch.
  void SpreadFire(const Fire& fire);
  // Drops the first fire of this very record (not an equal one); nothing if there is none.
  static void RemoveFire(const Structure* str);

 private:
  void SendVehicle(const StructurePtr& from, const StructurePtr& to, int kind);
  void StepFires(float dt);
  void BurnDown(const Fire& fire);  // `fire` is already out of Fires
};

}  // namespace game
