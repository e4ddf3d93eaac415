// What pulls happiness down: the rule's factors taken apart.
#include "sim/happiness_pulls.h"

#include <algorithm>
#include <array>

#include "city/data_manager.h"
#include "sim/happiness_terms.h"
#include "sim/resource_manager.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

constexpr int kPullKinds = int(PullKind::Tax) + 1;

struct PullWords {
  const char* text;  // what the forecast panel says
  const char* name;  // the dump's key
};

// In PullKind order.
constexpr std::array<PullWords, kPullKinds> kPullWords = {{
    {"Nobody lives here yet", "NoCitizens"},
    {"Homes without power", "NoPower"},
    {"Homes without water", "NoWater"},
    {"Homes on fire", "Fire"},
    {"Homes hit by crime", "Crime"},
    {"Homes with the sick", "Illness"},
    {"Homes wanting a park", "NoPark"},
    {"Homes with garbage", "Garbage"},
    {"Citizens without jobs", "Unemployment"},
    {"The tax rate", "Tax"},
}};

struct Tally {
  float capacity = 0;      // capacity lost to this kind (shared among a house's reasons)
  float exampleSize = -1;  // capacity of the example house
  StructurePtr example;
};

// What keeps a finished house out of the happy sum, in PullKind order.
std::vector<PullKind> ReasonsUnhappy(const Structure& s) {
  std::vector<PullKind> out;
  if (!s.power) out.push_back(PullKind::NoPower);
  if (!s.water) out.push_back(PullKind::NoWater);
  if (s.needFireman) out.push_back(PullKind::Fire);
  if (s.needPolice) out.push_back(PullKind::Crime);
  if (s.needMedic) out.push_back(PullKind::Illness);
  if (s.needPark) out.push_back(PullKind::NoPark);
  if (s.needCollector) out.push_back(PullKind::Garbage);
  return out;
}

StructurePtr FirstFinished(const Player& city, ResourceType kind) {
  for (const StructurePtr& s : city.Structures)
    if (!s->construction && s->kind() == kind) return s;
  return nullptr;
}

}  // namespace

std::vector<HappinessPull> HappinessPulls(const Player& city, float unemployment, float taxFactor) {
  std::vector<HappinessPull> out;
  if (city.Population == 0) {
    out.push_back({PullKind::NoCitizens, 1, FirstFinished(city, ResourceType::Capacity)});
    return out;
  }
  if (city.Capacity <= 0) return out;  // the ratios have nothing to divide by
  const float capacity = float(city.Capacity);
  std::array<Tally, kPullKinds> tally{};
  float happy = 0;
  for (const StructurePtr& ptr : city.Structures) {
    const Structure& s = *ptr;
    if (s.construction || s.kind() != ResourceType::Capacity) continue;
    const float c = HouseCapacity(s);
    if (IsHappyHome(s)) {
      happy += c;
      continue;
    }
    const std::vector<PullKind> reasons = ReasonsUnhappy(s);
    for (PullKind r : reasons) {
      Tally& t = tally[std::size_t(r)];
      t.capacity += c / float(reasons.size());
      if (c > t.exampleSize) t.exampleSize = c, t.example = ptr;
    }
  }
  for (int k = 0; k < kPullKinds; ++k)
    if (tally[k].capacity > 0)
      out.push_back({PullKind(k), tally[k].capacity / capacity, tally[k].example});
  // The happy share is what the jobs factor and then the tax factor take their part of.
  const float homes = happy / capacity;
  const StructurePtr office = FirstFinished(city, ResourceType::Office);
  out.push_back({PullKind::Unemployment, homes * unemployment,
                 office ? office : FirstFinished(city, ResourceType::Capacity)});
  out.push_back({PullKind::Tax, homes * (1 - unemployment) * (1 - taxFactor),
                 FirstFinished(city, ResourceType::Bank)});
  std::erase_if(out, [](const HappinessPull& p) { return p.points <= 1e-6f; });
  std::stable_sort(out.begin(), out.end(), [](const HappinessPull& a, const HappinessPull& b) {
    return a.points > b.points;
  });
  return out;
}

std::vector<HappinessPull> TopHappinessPulls(std::size_t count) {
  if (!DataManager::PLAYER) return {};
  std::vector<HappinessPull> pulls =
      HappinessPulls(*DataManager::PLAYER, ResourceManager::Unemployment,
                     ResourceManager::TaxFactor(UIManager::GetVergi()));
  if (pulls.size() > count) pulls.resize(count);
  return pulls;
}

const char* PullText(PullKind kind) { return kPullWords[std::size_t(kind)].text; }

const char* PullName(PullKind kind) { return kPullWords[std::size_t(kind)].name; }

}  // namespace game
