// Lookups on the building catalogue.
#include "city/catalogue.h"

namespace game {

// Bounds checks to run before indexing a catalogue; the variant check goes through the level check
// first, so it never indexes past a vector.
bool HasEntry(const Catalogue& c, int kind, int level) {
  return kind >= 0 && kind < int(c.size()) && level >= 0 &&
         level < int(c[kind].Leveller.size());
}

bool HasEntry(const Catalogue& c, int kind, int level, int index) {
  return HasEntry(c, kind, level) && index >= 0 &&
         index < int(c[kind].Leveller[level].Binalar.size());
}

}  // namespace game
