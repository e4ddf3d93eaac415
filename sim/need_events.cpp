// The need events by service index.
#include "sim/need_events.h"

#include <cassert>

#include "sim/resource_manager.h"

namespace game {

// Maps a service index to the building field behind it: the need flag, the link to the serving
// building, and the buildings an event of that index may pick. NeedFlag hands back a reference, so
// callers can set the need as well as read it. EventCandidates filters with StrikesKind first and
// only then looks at the park flag or the link.
bool& NeedFlag(Structure& s, int kind) {
  switch (kind) {
    case kFireEvent:
      return s.needFireman;
    case kCrimeEvent:
      return s.needPolice;
    case kIllnessEvent:
      return s.needMedic;
    case kParkEvent:
      return s.needPark;
    default:
      assert(kind == kGarbageEvent);
      return s.needCollector;
  }
}

StructurePtr Structure::*LinkMember(int kind) {
  switch (kind) {
    case kFireEvent:
      return &Structure::ClosestFireStation;
    case kCrimeEvent:
      return &Structure::ClosestPoliceStation;
    case kIllnessEvent:
      return &Structure::ClosestHospital;
    case kGarbageEvent:
      return &Structure::ClosestCollector;
    // Park lands here too, since houses keep a plain flag for it; test for null before applying
    // the member.
    default:
      return nullptr;
  }
}

StructurePtr ServiceLink(const Structure& s, int kind) {
  const auto member = LinkMember(kind);
  return member ? s.*member : nullptr;
}

bool StrikesKind(const Structure& s, int kind) {
  if (s.kind() == ResourceType::Capacity) return kind >= 0 && kind < kNeedEventCount;
  return s.kind() == ResourceType::Office && (kind == kFireEvent || kind == kCrimeEvent);
}

std::vector<StructurePtr> EventCandidates(const Player& city, int kind, float distanceMin) {
  std::vector<StructurePtr> out;
  for (const StructurePtr& s : city.Structures) {
    if (!StrikesKind(*s, kind)) continue;
    if (kind == kParkEvent) {
      if (!s->park) out.push_back(s);
      continue;
    }
    const StructurePtr link = ServiceLink(*s, kind);
    // Strictly farther: with distanceMin 5, a station 3 by 4 cells away is at exactly 5 and spares
    // the building.
    if (!link || DistanceBetween(*s, *link) > distanceMin) out.push_back(s);
  }
  return out;
}

}  // namespace game
