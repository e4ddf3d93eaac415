// Floors that houses and offices gain on their own: houses while every home is occupied,
// offices while citizens lack jobs, one eligible building every ten seconds.
#include "construction/construction_manager.h"
#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/random.h"
#include "sim/resource_manager.h"

namespace game {

namespace {
constexpr float kFloorEvery = 10;  // seconds of frame time
constexpr int kMaxFloorsBeforeUpgrade = 3;  // so a building carries at most four floors
}  // namespace

bool ConstructionManager::isAvaliableForUpgrade(const Structure& st) const {
  for (const Construction& c : DataManager::PLAYER->Constructions)
    if (c.xPosition == st.anchorX() && c.zPosition == st.anchorZ()) return false;
  return true;
}

void ConstructionManager::FloorUpgrade(ResourceType kind) {
  std::vector<StructurePtr> candidates;
  for (const auto& s : DataManager::PLAYER->Structures)
    if (s->kind() == kind && s->Level >= 1 && s->KatSayisi <= kMaxFloorsBeforeUpgrade &&
        isAvaliableForUpgrade(*s))
      candidates.push_back(s);
  if (candidates.empty()) return;
  const StructurePtr st = candidates[engine().random().Range(0, int(candidates.size()))];
  // The position is not used by a floor order; houses pass the cell, offices the world point.
  const GridPos p = kind == ResourceType::Capacity
                        ? GridPos{st->anchorX(), st->anchorZ()}
                        : GridPos{st->anchorX() * DataManager::GridSize,
                                  st->anchorZ() * DataManager::GridSize};
  StartConstruction(false, p, st->Tur, st->Level, -1, st);
}

void ConstructionManager::EvKatEkle() { FloorUpgrade(ResourceType::Capacity); }
void ConstructionManager::OfisKatEkle() { FloorUpgrade(ResourceType::Office); }

void ConstructionManager::Update() {
  if (!DataManager::PLAYER) return;
  const float dt = engine().time().deltaTime;
  if (DataManager::PLAYER->Capacity == DataManager::PLAYER->Population) {
    evT += dt;
    if (evT >= kFloorEvery) {
      EvKatEkle();
      evT = 0;
    }
  }
  if (ResourceManager::Unemployment > 0) {
    ofisT += dt;
    if (ofisT >= kFloorEvery) {
      OfisKatEkle();
      ofisT = 0;
    }
  }
}

}  // namespace game
