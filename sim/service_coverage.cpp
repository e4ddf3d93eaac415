// Service coverage: each house and office links to its nearest serving building of every
// kind, parks mark the houses in their range, and a new service sends vehicles to the open
// needs it now covers. A link keeps its building's record alive after that building is gone.
#include <cmath>
#include <limits>

#include "city/data_manager.h"
#include "sim/need_events.h"
#include "sim/resource_manager.h"
#include "sim/resource_needs_panel.h"
#include "traffic/ai_director.h"

namespace game {

namespace {

constexpr int kFire = 0, kPolice = 1, kHospital = 2, kPark = 3, kCollector = 4;
constexpr int kParkIcon = 5;

bool IsHouse(const Structure& s) { return s.kind() == ResourceType::Capacity; }
bool IsOffice(const Structure& s) { return s.kind() == ResourceType::Office; }

float Range(const Structure& service) { return float(service.resourceAmmount); }

float DistanceToLink(const Structure& s, const StructurePtr& link) {
  return link ? DistanceBetween(s, *link) : std::numeric_limits<float>::infinity();
}

// The candidate takes over when it reaches the building and is strictly nearer than the
// current link; ties keep the link.
void Replace(const StructurePtr& building, const StructurePtr& candidate, int index) {
  StructurePtr& link = (*building).*LinkMember(index);
  const float d = DistanceBetween(*building, *candidate);
  if (d <= Range(*candidate) && d < DistanceToLink(*building, link)) link = candidate;
}

// A house that has a park has its park need met at once, with no vehicle.
void MeetParkNeed(const StructurePtr& house) {
  if (!house->park || !house->needPark) return;
  house->needPark = false;
  if (ResourceNeedsPanel* panel = house->panel.get()) panel->SetResource(kParkIcon, false, house);
}

void MarkPark(const StructurePtr& house, const Structure& park) {
  house->park = DistanceBetween(*house, park) <= Range(park);
  MeetParkNeed(house);
}

}  // namespace

float DistanceBetween(const Structure& a, const Structure& b) {
  const float dx = float(a.anchorX() - b.anchorX()), dz = float(a.anchorZ() - b.anchorZ());
  return std::sqrt(dx * dx + dz * dz);
}

void ResourceManager::CalculateService(const StructurePtr& str, int index) {
  if (!DataManager::PLAYER) return;
  const bool house = IsHouse(*str);
  if (!house && !IsOffice(*str)) return;
  Player& city = *DataManager::PLAYER;
  if (index == kCollector || index == kPark) {
    if (!house) return;
    if (index == kCollector) {
      for (const StructurePtr& c : city.Collectors) Replace(str, c, kCollector);
      return;
    }
    str->park = false;
    for (const StructurePtr& p : city.Parks) {
      MarkPark(str, *p);
      if (str->park) break;
    }
    return;
  }
  if (std::vector<StructurePtr>* list = city.ServiceList(index))
    for (const StructurePtr& s : *list) Replace(str, s, index);
}

void ResourceManager::CalculateService(int xPos, int yPos, int index,
                                       const StructurePtr& serviceStr, AiDirector* aidirector) {
  if (!DataManager::PLAYER) return;
  Player& city = *DataManager::PLAYER;
  const float range = Range(*serviceStr);
  for (const StructurePtr& b : city.Structures) {
    if (b->construction) continue;
    const bool house = IsHouse(*b);
    if (!house && !IsOffice(*b)) continue;
    const float dx = float(b->anchorX() - xPos), dz = float(b->anchorZ() - yPos);
    const float d = std::sqrt(dx * dx + dz * dz);
    if (index == kPark) {
      if (!house) continue;
      if (!b->park) {
        b->park = d <= range;
        if (!b->park) continue;
      }
      MeetParkNeed(b);
      continue;
    }
    if (index == kCollector && !house) continue;
    const auto member = LinkMember(index);
    if (!member || d > range) continue;
    StructurePtr& link = (*b).*member;
    if (d < DistanceToLink(*b, link)) link = serviceStr;
    // The vehicle starts from the link, which may be an older, nearer building.
    if (link && NeedFlag(*b, index) && aidirector) aidirector->SendServiceVehicle(link, b, index);
  }
}

void ResourceManager::CalculateService() {
  if (!DataManager::PLAYER) return;
  Player& city = *DataManager::PLAYER;
  const auto forEach = [&](auto&& wanted, auto&& apply) {
    for (const StructurePtr& b : city.Structures)
      if (wanted(*b)) apply(b);
  };
  for (const StructurePtr& h : city.Hospitals)
    forEach(IsHouse, [&](const StructurePtr& b) { Replace(b, h, kHospital); });
  // Fire stations themselves are left out: nothing reads their own fire link, and a station
  // linked to itself (or two to each other) would hold their records in a ring that outlives
  // the city.
  for (const StructurePtr& f : city.FireStations)
    forEach(
        [](const Structure& s) {
          return s.kind() != ResourceType::Road && s.kind() != ResourceType::FireSafety;
        },
        [&](const StructurePtr& b) { Replace(b, f, kFire); });
  for (const StructurePtr& p : city.PoliceStations)
    forEach([](const Structure& s) { return IsHouse(s) || IsOffice(s); },
            [&](const StructurePtr& b) { Replace(b, p, kPolice); });
  for (const StructurePtr& p : city.Parks)
    forEach([](const Structure& s) { return IsHouse(s) && !s.park; },
            [&](const StructurePtr& b) { MarkPark(b, *p); });
  for (const StructurePtr& c : city.Collectors)
    forEach(IsHouse, [&](const StructurePtr& b) { Replace(b, c, kCollector); });
}

}  // namespace game
