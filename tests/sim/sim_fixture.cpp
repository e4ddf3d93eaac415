// A bare city for the simulation rules.
#include "sim/sim_fixture.h"

#include <fmt/format.h>

#include "city/data_manager.h"
#include "engine/scene/scene_object.h"
#include "sim/event_manager.h"
#include "sim/resource_manager.h"
#include "sim/resource_needs_panel.h"
#include "ui/ui_manager.h"

namespace game::testing {

// Sets up an engine, a new city record and a recording director, and lets tests place buildings
// without the construction steps. Statics are reset before the record is made, and Add needs that
// record. IconShown and FireEffects read the panel that Add attaches, so they work only for
// finished buildings that are not roads.
void SimTest::SetUp() {
  DataManager::ResetStatics();
  EventManager::Fires.clear();
  ResourceManager::ResetTotals();
  engine::EngineOptions o;
  o.seed = 7;
  o.seeded = true;
  o.persistSettings = false;
  engine_ = std::make_unique<engine::Engine>(std::move(o));
  DataManager::PLAYER = std::make_unique<Player>(DataManager::MapSizeX, DataManager::MapSizeY, "");
  UIManager::SetVergi(0.1f);
  fireTemplate_ = std::make_shared<engine::ObjectTemplate>("fire");
  panelTemplate_ = std::make_shared<engine::ObjectTemplate>("panel");
  // Icons start hidden, so one that shows was switched on by the code under test.
  for (int i = 0; i < 7; ++i) panelTemplate_->Child(fmt::format("icon{}", i)).active = false;
  auto fire = fireTemplate_;
  panelTemplate_->Add<ResourceNeedsPanel>([fire](ResourceNeedsPanel& p) { p.FireFX = fire; });
  // The scene owns the director; this pointer is valid only until TearDown drops the engine.
  director_ = &engine_->scene().Create("AiDirector").AddComponent<RecordingDirector>();
}

// The engine goes first, so its scene is torn down while the statics are still in place.
void SimTest::TearDown() {
  engine_.reset();
  DataManager::ResetStatics();
  EventManager::Fires.clear();
}

StructurePtr SimTest::Add(ResourceType kind, int x, int z, int amount, int level, int floors,
                          bool construction) {
  auto s = std::make_shared<Structure>(std::vector<int>{x}, std::vector<int>{z}, 0.f, kind, amount,
                                       level, 0, construction, floors);
  Player& city = *DataManager::PLAYER;
  city.Structures.push_back(s);
  // A site stops here: it is in the structures but has no service list entry and no panel.
  if (construction) return s;
  const int k = static_cast<int>(kind);
  // Kinds without a service list give null and are skipped.
  if (auto* list = city.ServiceList(k - kFirstServiceKind)) list->push_back(s);
  if (kind != ResourceType::Road) {
    // A cell is two units wide: cell (3, 4) puts the panel at (6, 2, 8).
    engine::SceneObject& o =
        engine_->scene().Instantiate(*panelTemplate_, {x * 2.f, 2, z * 2.f}, 0);
    s->panel = {o.handle(), o.GetComponent<ResourceNeedsPanel>()};
  }
  return s;
}

// An icon whose object is gone counts as not shown.
bool SimTest::IconShown(const StructurePtr& s, int icon) const {
  engine::SceneObject* o = s->panel->ResourceIcons.at(icon).get();
  return o && o->activeSelf();
}

// Children already being destroyed are left out, so an extinguished fire stops counting at once.
int SimTest::FireEffects(const StructurePtr& s) const {
  int n = 0;
  for (auto* child : s->panel->object().children())
    n += child->name == "fire" && !child->destroying();
  return n;
}

}  // namespace game::testing
