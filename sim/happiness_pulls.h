// What pulls the citizens' happiness (and so the day's vote sample) down right now, worked
// out from the terms of the happiness rule: happy capacity x ((1 - Unemployment) / Capacity)
// x tax factor. Each factor's loss is taken in the order the rule multiplies them, so the
// pulls together come to 1 - Happiness. A house that misses several things shares its loss
// equally among them.
#pragma once

#include <vector>

#include "city/player.h"
#include "city/structure.h"

namespace game {

enum class PullKind {
  NoCitizens,  // nobody lives here: the vote counts 0 whatever the happiness reads
  NoPower,
  NoWater,
  Fire,
  Crime,
  Illness,
  NoPark,
  Garbage,  // houses with that need open
  Unemployment,
  Tax
};

struct HappinessPull {
  PullKind kind = PullKind::Tax;
  float points = 0;      // happiness lost to it, 0..1
  StructurePtr example;  // a building to look at (the biggest house it costs), or none
};

// Every pull above zero, largest first (ties in PullKind order). `unemployment` and
// `taxFactor` as the last pass used them.
std::vector<HappinessPull> HappinessPulls(const Player& city, float unemployment, float taxFactor);
// The `count` largest of the running city, from the economy's statics and the tax slider.
std::vector<HappinessPull> TopHappinessPulls(std::size_t count = 3);

// "Homes without power", ...; and the dump's key ("NoPower", ...).
const char* PullText(PullKind kind);
const char* PullName(PullKind kind);

}  // namespace game
