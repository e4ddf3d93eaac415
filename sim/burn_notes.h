// Why a building burnt down, kept by the cell its debris lies on so the player can read it
// there. Not saved: a restored city's debris has no note.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "city/grid_pos.h"
#include "city/structure.h"

namespace game {

class DataManager;

enum class BurnReason { kNoStation, kNoRoad, kTooLate };

// The note as the player reads it over the debris, e.g. "Burnt: no fire station in range".
const char* BurnNoteText(BurnReason reason);

// Why the building burns down now: it has no fire station link; or no road runs between the
// station and the building (either has no road beside its anchor cell, or the roads do not
// join); or else a fire engine could come and did not arrive in time.
BurnReason WhyBurntDown(const Structure& building, const DataManager& roads);

class BurnNotes {
 public:
  // By anchor cell (x, z) of the building that burnt there; a later fire on the cell replaces
  // its note. Cleared when the game scene starts.
  static inline std::map<std::pair<int, int>, BurnReason> ByCell;

  static void Note(GridPos cell, BurnReason reason) { ByCell[{cell.x, cell.z}] = reason; }
  // The note of the debris on the cell; none once the debris is gone (cleared or built over).
  static std::optional<BurnReason> At(GridPos cell);
};

}  // namespace game
