// The five need events by service index (0 fire, 1 crime, 2 illness, 3 park wanted,
// 4 garbage): the flag each one sets, its icon, the service link that sends the vehicle, and
// which buildings it may strike.
#pragma once

#include <vector>

#include "city/player.h"
#include "city/structure.h"

namespace game {

inline constexpr int kFireEvent = 0, kCrimeEvent = 1, kIllnessEvent = 2, kParkEvent = 3,
                     kGarbageEvent = 4;
inline constexpr int kNeedEventCount = 5;

// The needs panel icon of the event: its service index + 2.
constexpr int NeedIcon(int kind) { return kind + 2; }

// The building's need flag of that event kind (needFireman, needPolice, needMedic, needPark,
// needCollector).
bool& NeedFlag(Structure& s, int kind);

// The member holding a building's link to the service of that kind (ClosestFireStation,
// ClosestPoliceStation, ClosestHospital, ClosestCollector); null for a park.
StructurePtr Structure::*LinkMember(int kind);

// The building's link to the service that sends the vehicle; null for a park or no link.
StructurePtr ServiceLink(const Structure& s, int kind);

// Whether the kind of event can strike a building of this kind at all: fire and crime strike
// houses and offices, the others houses only.
bool StrikesKind(const Structure& s, int kind);

// The buildings an event of the kind may pick, in Structures order: for a park, every house
// without one in range; otherwise those StrikesKind allows, except where the link of that
// kind lies within `distanceMin` cells.
std::vector<StructurePtr> EventCandidates(const Player& city, int kind, float distanceMin);

}  // namespace game
