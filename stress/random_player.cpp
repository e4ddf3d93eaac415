// A random but legal player.
#include "stress/random_player.h"

#include <fmt/format.h>

#include "city/data_manager.h"
#include "sim/resource_manager.h"

namespace stress {

namespace {

constexpr int kMap = game::DataManager::MapSizeX;

std::string Camera(int x, int z) { return fmt::format("camera {} {} 30", x, z); }

}  // namespace

// Roads run along every third row and column; the 2 x 2 blocks between them hold buildings.
bool OnRoadLane(int x, int z) { return x % 3 == 2 || z % 3 == 2; }
bool BlockCorner(int x, int z) { return x % 3 == 0 && z % 3 == 0; }

template <class Fits>
bool RandomPlayer::CellBesideRoad(const game::Player& city, int& x, int& z, Fits fits) {
  std::vector<const game::Structure*> roads;
  for (const game::StructurePtr& s : city.Structures)
    if (s->Tur == 0) roads.push_back(s.get());
  if (roads.empty()) return false;
  for (int attempt = 0; attempt < 40; ++attempt) {
    const game::Structure& r = *roads[std::size_t(Range(0, int(roads.size()) - 1))];
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const int* step = kSteps[Range(0, 3)];
    x = r.anchorX() + step[0];
    z = r.anchorZ() + step[1];
    if (x < 0 || z < 0 || x >= kMap || z >= kMap || !fits(x, z)) continue;
    const game::CellType t = city.Tilemap(x, z).cellType;
    if (t == game::CellType::Empty || t == game::CellType::Props) return true;
  }
  return false;
}

std::vector<std::string> RandomPlayer::Road(const game::Player& city) {
  int x = 0, z = 0;
  if (!CellBesideRoad(city, x, z, OnRoadLane)) return {};
  if (city.Tilemap(x, z).cellType == game::CellType::Props)
    return {fmt::format("removeprop {} {}", x, z)};
  return {fmt::format("road {} {}", x, z)};
}

std::vector<std::string> RandomPlayer::Build(const game::Player& city) {
  using R = game::ResourceManager;
  int kind = 0, level = 0;
  // A sensible player keeps power and water ahead of demand and jobs beside the homes, builds
  // a service now and then and rarely the parliament.
  auto has = [&](int k, bool pendingOnly) {
    for (const game::StructurePtr& s : city.Structures)
      if (s->Tur == k && (s->construction || !pendingOnly)) return true;
    return false;
  };
  // The first service a growing city needs and lacks, by the housing it has: fire safety at
  // once (a fire no engine reaches burns the house down), then a park, garbage collection,
  // health and police (a need without its service stays open and the house unhappy).
  static constexpr int kServices[][2] = {{5, 0}, {8, 16}, {9, 40}, {7, 48}, {6, 64}};
  int service = 0;
  for (const auto& [k, capacity] : kServices)
    if (!service && city.Capacity >= capacity && !has(k, false)) service = k;
  if (R::PowerConsumption + 6 > city.Power && !has(3, true)) {
    kind = 3;
  } else if (R::WaterConsumption + 6 > city.Water && !has(4, true)) {
    kind = 4;
  } else if (service) {
    kind = service;
  } else {
    const int roll = Range(0, 99);
    if (roll < 97) kind = city.Office < city.Population + 10 && city.Capacity > 0 ? 2 : 1;
    else if (roll < 99) kind = 5 + Range(0, 4);
    else kind = 10;
    if (kind <= 7) level = Chance(0.3) ? 1 : 0;  // kinds 8 to 10 have one level
  }
  // A level 1 house or office may be drawn 2 x 2, like the power plant, garbage collection,
  // parliament and the larger services: those go on a block's corner.
  const bool wide = level == 1 || kind == 3 || kind >= 9;
  int x = 0, z = 0;
  if (!CellBesideRoad(city, x, z, [wide](int cx, int cz) {
        return wide ? BlockCorner(cx, cz) : !OnRoadLane(cx, cz);
      }))
    return {};
  for (int dx = 0; dx < (wide ? 2 : 1); ++dx)
    for (int dz = 0; dz < (wide ? 2 : 1); ++dz)
      if (city.Tilemap(x + dx, z + dz).cellType == game::CellType::Props)
        return {fmt::format("removeprop {} {}", x + dx, z + dz)};
  return {fmt::format("build {} {} {} {}", kind, level, x, z)};
}

std::vector<std::string> RandomPlayer::Demolish(const game::Player& city, bool byTap) {
  if (city.Structures.size() < 25) return {};  // a young city needs all it has
  const game::Structure& s =
      *city.Structures[std::size_t(Range(0, int(city.Structures.size()) - 1))];
  const int x = s.anchorX(), z = s.anchorZ();
  if (!byTap) return {fmt::format("demolish {} {}", x, z)};
  return {Camera(x, z), "destroymode on", fmt::format("tap {} {}", x, z), "destroymode off"};
}

std::vector<std::string> RandomPlayer::NextAction(const game::Player& city) {
  const int roll = Range(0, 99);
  if (roll < 15) return Road(city);
  if (roll < 65) return Build(city);
  if (roll < 68) return Demolish(city, false);
  if (roll < 69) return Demolish(city, true);
  if (roll < 72 && !city.PropsList.empty()) {
    const game::Props& p = city.PropsList[std::size_t(Range(0, int(city.PropsList.size()) - 1))];
    return {fmt::format("removeprop {} {}", p.x, p.z)};
  }
  if (roll < 75) return {fmt::format("tax {:.2f}", 0.06 + 0.01 * Range(0, 6))};
  if (roll < 83) {  // a look at a building or a prop, then the panel closes again
    const int x = Range(0, kMap - 1), z = Range(0, kMap - 1);
    return {Camera(x, z), fmt::format("tap {} {}", x, z), "close"};
  }
  if (roll < 84) return {fmt::format("{} {}", Chance(0.5) ? "cars" : "walkers", Chance(0.7) ? "on" : "off")};
  if (roll < 86 && !city.Structures.empty()) {  // a need strikes sooner than chance would have it
    const game::Structure& s =
        *city.Structures[std::size_t(Range(0, int(city.Structures.size()) - 1))];
    return {fmt::format("event {} {} {}", Range(0, 4), s.anchorX(), s.anchorZ())};
  }
  return {};
}

}  // namespace stress
