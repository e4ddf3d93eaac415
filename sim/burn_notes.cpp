// Why a building burnt down.
#include "sim/burn_notes.h"

#include "city/data_manager.h"
#include "construction/props_manager.h"

namespace game {

// Picks one cause for a lost building and hands it back later for the cell under its debris.
// WhyBurntDown tests the causes in a fixed order, so a building with neither station nor road
// counts as having no station. The result is kept in ByCell, where At finds it for BurnNoteText to
// put into words.
const char* BurnNoteText(BurnReason reason) {
  switch (reason) {
    case BurnReason::kNoStation:
      return "Burnt: no fire station in range";
    case BurnReason::kNoRoad:
      return "Burnt: no road from the station";
    case BurnReason::kTooLate:
      return "Burnt: the fire engine came late";
  }
  return "";
}

BurnReason WhyBurntDown(const Structure& building, const DataManager& roads) {
  const StructurePtr& station = building.ClosestFireStation;
  if (!station) return BurnReason::kNoStation;
  const GridPos3 from = roads.GetRoad({station->anchorX(), 0, station->anchorZ()});
  const GridPos3 to = roads.GetRoad({building.anchorX(), 0, building.anchorZ()});
  // A negative x stands for no road at that anchor; testing it first keeps such a cell out of the
  // path query.
  if (from.x < 0 || to.x < 0 || roads.GetPathBetween(from, to).empty()) return BurnReason::kNoRoad;
  return BurnReason::kTooLate;
}

std::optional<BurnReason> BurnNotes::At(GridPos cell) {
  const auto it = ByCell.find({cell.x, cell.z});
  if (it == ByCell.end() || !DataManager::PLAYER) return std::nullopt;
  // Notes are not erased along with the debris, so the prop on the cell decides whether an old
  // note still shows.
  const Props* prop = DataManager::GetProp({cell.x, 0, cell.z});
  if (!prop || prop->index != kDebrisProp) return std::nullopt;
  return it->second;
}

}  // namespace game
