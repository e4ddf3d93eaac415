// A full 32 x 32 city for tests, benchmarks and demos.
#include "scenes/full_city.h"

#include <chrono>

namespace game {

// Fills a 32 x 32 Player cell by cell without a scene. Rows 0, 3, up to 30 become road; the other
// 672 cells alternate by column between Capacity and Office. Unfinished buildings get a matching
// job in Constructions, while finished ones add to the city's resources at once.
Player FullCity(TimePoint now) {
  using namespace std::chrono_literals;
  Player p(32, 32, "bench");
  int pending = 0, n = 0;
  for (int z = 0; z < 32; ++z)
    for (int x = 0; x < 32; ++x, ++n) {
      if (z % 3 == 0) {
        p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{x}, std::vector<int>{z},
                                                           0.f, ResourceType::Road, -1, 0, 0, false));
        continue;
      }
      const auto kind = n % 2 ? ResourceType::Capacity : ResourceType::Office;
      const bool building = pending < kFullCityPendingJobs && n % 3 == 1;
      auto s = std::make_shared<Structure>(std::vector<int>{x}, std::vector<int>{z},
                                           z % 3 == 1 ? 180.f : 0.f, kind, 10, 1, 0, building,
                                           building ? 0 : n % 5);
      if (building) {
        ++pending;
        p.Constructions.emplace_back(x, z, int(kind), 1, 0, now, now + 3600s);
      } else {
        // Output grows with KatSayisi: 0 adds 10 and 4 adds 50. This reads s, so it must come
        // before the move below.
        p.ChangeResource(kind, 10 * (s->KatSayisi + 1));
      }
      p.Structures.push_back(std::move(s));
    }
  p.Money = 123456;
  p.Population = 900;
  p.TaxRate = 0.15f;
  return p;
}

}  // namespace game
