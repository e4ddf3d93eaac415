// Taking back the latest orders within their time.
#include "input/order_undo.h"

#include <cmath>

#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "city/data_manager.h"
#include "construction/construction_manager.h"
#include "construction/road_fixer.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"

namespace game {

namespace {

constexpr int kRefusalSound = 6;

std::array<bool, 4> RoadsBeside(GridPos cell) {
  std::array<bool, 4> roads{};
  const auto tiles = DataManager::GetNeighboursTypesFor({cell.x, 0, cell.z});
  for (int i = 0; i < 4; ++i) roads[i] = tiles[i].cellType == CellType::Road;
  return roads;
}

// The cell of a neighbour in GetNeighboursTypesFor's order: x - 1, z + 1, x + 1, z - 1.
GridPos Beside(GridPos cell, int i) {
  constexpr int dx[] = {-1, 0, 1, 0}, dz[] = {0, 1, 0, -1};
  return {cell.x + dx[i], cell.z + dz[i]};
}

}  // namespace

void OrderUndo::Remember(bool isRoad, GridPos pos, int kind, int level, int price) {
  Order o;
  o.cell = {pos.x / DataManager::GridSize, pos.z / DataManager::GridSize};
  o.road = isRoad;
  o.kind = kind;
  o.level = level;
  o.price = price;
  o.at = engine().clock().Now();
  if (isRoad) {
    const std::array<bool, 4> roads = RoadsBeside(o.cell);
    for (int i = 0; i < 4; ++i) {
      if (!roads[i]) continue;
      const GridPos cell = Beside(o.cell, i);
      if (const StructurePtr s = DataManager::PLAYER->GetStructureFromPosition(cell))
        o.beside.push_back({cell, s->Index, s->y_rotation, RoadsBeside(cell)});
    }
  }
  orders_.push_back(std::move(o));
}

StructurePtr OrderUndo::Ordered(const Order& o) const {
  if (!DataManager::PLAYER) return nullptr;
  // Looked up by its cell: re-tiling replaces a road's record.
  const StructurePtr s = DataManager::PLAYER->GetStructureFromPosition(o.cell);
  if (!s || s->anchorX() != o.cell.x || s->anchorZ() != o.cell.z || s->Tur != o.kind) return nullptr;
  if (o.road) return s;
  // A building only while it is still a site: once finished it is the city's.
  return s->construction && s->Level == o.level ? s : nullptr;
}

bool OrderUndo::Undoable(const Order& o) const {
  return SecondsBetween(o.at, engine().clock().Now()) < kSeconds && Ordered(o) != nullptr;
}

void OrderUndo::Forget() {
  std::erase_if(orders_, [this](const Order& o) { return !Undoable(o); });
}

double OrderUndo::SecondsLeft() const {
  for (auto o = orders_.rbegin(); o != orders_.rend(); ++o)
    if (Undoable(*o)) return kSeconds - SecondsBetween(o->at, engine().clock().Now());
  return 0;
}

bool OrderUndo::Undo() {
  Forget();
  if (orders_.empty() || !CM) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return false;
  }
  const Order o = orders_.back();
  orders_.pop_back();
  CM->RemoveStructure(Ordered(o));
  RestoreRoadsBeside(o);
  DataManager::PLAYER->Money += o.price;  // exactly what the confirm button took
  DataManager::Save();
  return true;
}

void OrderUndo::RestoreRoadsBeside(const Order& o) {
  // Removing the cell re-tiles its neighbours by the rule, but a road left with no neighbour
  // keeps the piece it had: put back each piece as it was, where its surroundings are as then.
  const RoadFixer* fixer = CM->roadFixer.get();
  if (!fixer) return;
  for (const RoadBeside& b : o.beside) {
    const StructurePtr s = DataManager::PLAYER->GetStructureFromPosition(b.cell);
    if (!s || s->Tur != 0 || RoadsBeside(b.cell) != b.roads) continue;
    if (s->Index == b.piece && s->y_rotation == b.yaw) continue;
    if (const auto& piece = fixer->Template(RoadPiece(b.piece)))
      CM->ModifyStructure({b.cell.x, 0, b.cell.z}, *piece, float(b.yaw), b.piece);
  }
}

void OrderUndo::Update() {
  Forget();
  engine::Button* b = button.get();
  if (!b) return;
  const double left = SecondsLeft();
  b->object().SetActive(left > 0);
  if (left > 0) b->label = fmt::format("Undo {}s", int(std::ceil(left)));
}

}  // namespace game
