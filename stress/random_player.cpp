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

bool RandomPlayer::CellBesideRoad(const game::Player& city, int& x, int& z) {
  std::vector<const game::Structure*> roads;
  for (const game::StructurePtr& s : city.Structures)
    if (s->Tur == 0) roads.push_back(s.get());
  if (roads.empty()) return false;
  for (int attempt = 0; attempt < 20; ++attempt) {
    const game::Structure& r = *roads[std::size_t(Range(0, int(roads.size()) - 1))];
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const int* step = kSteps[Range(0, 3)];
    x = r.anchorX() + step[0];
    z = r.anchorZ() + step[1];
    if (x < 0 || z < 0 || x >= kMap || z >= kMap) continue;
    const game::CellType t = city.Tilemap(x, z).cellType;
    if (t == game::CellType::Empty || t == game::CellType::Props) return true;
  }
  return false;
}

std::vector<std::string> RandomPlayer::Road(const game::Player& city) {
  int x = 0, z = 0;
  if (!CellBesideRoad(city, x, z)) return {};
  if (city.Tilemap(x, z).cellType == game::CellType::Props)
    return {fmt::format("removeprop {} {}", x, z)};
  return {fmt::format("road {} {}", x, z)};
}

std::vector<std::string> RandomPlayer::Build(const game::Player& city) {
  int x = 0, z = 0;
  if (!CellBesideRoad(city, x, z)) return {};
  if (city.Tilemap(x, z).cellType == game::CellType::Props)
    return {fmt::format("removeprop {} {}", x, z)};
  using R = game::ResourceManager;
  int kind = 0, level = 0;
  // A sensible player keeps power and water ahead of demand and jobs beside the homes, builds
  // a service now and then and rarely the parliament.
  auto pending = [&](int k) {
    for (const game::StructurePtr& s : city.Structures)
      if (s->Tur == k && s->construction) return true;
    return false;
  };
  if (R::PowerConsumption + 6 > city.Power && !pending(3)) {
    kind = 3;
  } else if (R::WaterConsumption + 6 > city.Water && !pending(4)) {
    kind = 4;
  } else {
    const int roll = Range(0, 99);
    if (roll < 85) kind = city.Office < city.Population + 10 && city.Capacity > 0 ? 2 : 1;
    else if (roll < 99) kind = 5 + Range(0, 4);
    else kind = 10;
    if (kind <= 7) level = Chance(0.3) ? 1 : 0;  // kinds 8 to 10 have one level
  }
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
  if (roll < 75) return {fmt::format("tax {:.2f}", 0.02 + 0.01 * Range(0, 10))};
  if (roll < 83) {  // a look at a building or a prop, then the panel closes again
    const int x = Range(0, kMap - 1), z = Range(0, kMap - 1);
    return {Camera(x, z), fmt::format("tap {} {}", x, z), "close"};
  }
  return {};
}

}  // namespace stress
