// The soak: a random player, the invariants every game second, a ledger of the money.
#include "stress/soak.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "construction/props_manager.h"
#include "sim/resource_manager.h"
#include "sim/time_manager.h"
#include "stress/city_invariants.h"
#include "stress/random_player.h"
#include "stress/stress_city.h"

namespace stress {

namespace {

using game::DataManager;

// What the player's own action may do to the money: pay for what appeared (a building, a
// road, a cleared prop) and get a quarter back for what was demolished.
long ExpectedActionMoney(const game::CityWorld& world, const game::Player& before,
                         const game::Player& after) {
  // By kind, level and anchor: a road piece the tiler replaced is a new record on the same
  // cell, and nothing the player paid for.
  using Key = std::tuple<int, int, int, int>;
  auto keys = [](const game::Player& city) {
    std::multiset<Key> out;
    for (const game::StructurePtr& s : city.Structures)
      out.insert({s->Tur, s->Level, s->anchorX(), s->anchorZ()});
    return out;
  };
  const std::multiset<Key> was = keys(before), is = keys(after);
  auto cost = [&](const Key& k) {
    return long(world.structureManager->GetLevel(std::get<0>(k), std::get<1>(k)).cost);
  };
  long expected = 0;
  for (const Key& k : is)
    if (!was.count(k)) expected -= cost(k);
  for (const Key& k : was)
    if (!is.count(k)) expected += cost(k) / 4;
  for (const game::Props& p : before.PropsList) {
    bool kept = false;
    for (const game::Props& q : after.PropsList) kept = kept || (q.x == p.x && q.z == p.z);
    if (!kept) expected -= world.propsManager->PropTypes.at(std::size_t(p.index)).CostOfRemoval;
  }
  return expected;
}

// A broken line without its numbers, so one fault counts as one entry however often it shows.
std::string Shape(const std::string& line) {
  static const std::regex kNumber("-?[0-9]+(\\.[0-9]+)?");
  return std::regex_replace(line, kNumber, "#");
}

}  // namespace

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

SoakResult RunSoak(const SoakOptions& o) {
  using WallClock = std::chrono::steady_clock;
  const auto wallStart = WallClock::now();
  SoakResult r;
  StressCity city(o.dataDir, o.seed, std::chrono::system_clock::from_time_t(1773478800));
  RandomPlayer player(o.seed);
  if (DataManager::PLAYER && DataManager::PLAYER->Structures.size() > 1)
    r.firstBreak = "the soak did not start on a new city";
  city.Step(o.frameSeconds);  // the opening sequence
  r.rssStartKiB = ResidentKiB();

  const long frames = long(o.gameHours * 3600 / o.frameSeconds);
  const int framesPerSecond = std::max(1, int(std::lround(1 / o.frameSeconds)));
  const int framesPerAction = std::max(1, int(std::lround(o.actionSeconds / o.frameSeconds)));
  const long framesPerHour = long(3600 / o.frameSeconds);
  double gameSeconds = 0;
  auto breaks = [&](const std::string& line) {
    if (r.firstBreak.empty()) r.firstBreak = fmt::format("at {:.0f} s: {}", gameSeconds, line);
    auto& entry = r.broken[Shape(line)];
    if (entry.first++ == 0) entry.second = fmt::format("at {:.0f} s: {}", gameSeconds, line);
  };
  auto report = [&] {
    const game::Player* p = DataManager::PLAYER.get();
    if (o.progress)
      o.progress(fmt::format(
          "game {:5.2f} h  wall {:6.0f} s  RSS {:6.1f} MiB  city {}  population {}  money {}  "
          "structures {}  happiness {:.2f}  unemployment {:.2f}  broken {}",
          gameSeconds / 3600,
          std::chrono::duration<double>(WallClock::now() - wallStart).count(),
          ResidentKiB() / 1024.0, city.citiesStarted(), p ? p->Population : 0,
          p ? p->Money : 0, p ? p->Structures.size() : 0, game::ResourceManager::Happiness,
          game::ResourceManager::Unemployment, r.broken.size()));
  };

  for (long f = 0; f < frames; ++f) {
    const game::CityWorld& world = city.world();
    game::TimeManager* time = world.timeManager.get();
    if (time && time->electionPanelOpen()) city.Run("election continue");
    const game::CityWorld& w = city.world();  // a lost election rebuilt nothing yet
    if (f % framesPerAction == 0 && DataManager::PLAYER) {
      const game::Player before = *DataManager::PLAYER;
      for (const std::string& line : player.NextAction(before)) city.Run(line);
      ++r.actions;
      const long paid = long(DataManager::PLAYER->Money) - before.Money;
      const long expected = ExpectedActionMoney(w, before, *DataManager::PLAYER);
      if (paid != expected)
        breaks(fmt::format("an action changed the money by {}, its orders and refunds by {}",
                           paid, expected));
    }

    const int cityBefore = city.citiesStarted();
    const game::Player* recordBefore = DataManager::PLAYER.get();
    const long moneyBefore = DataManager::PLAYER ? DataManager::PLAYER->Money : 0;
    const bool panelBefore = time && time->electionPanelOpen();
    city.Step(o.frameSeconds);
    gameSeconds += o.frameSeconds;

    // A new city (its scene is built at the end of one frame, its record made in the next):
    // a new ledger.
    if (city.citiesStarted() != cityBefore || DataManager::PLAYER.get() != recordBefore) continue;
    const game::Player& c = *DataManager::PLAYER;
    r.peakPopulation = std::max<long>(r.peakPopulation, c.Population);
    const long delta = long(c.Money) - moneyBefore;
    // Booked this frame, if the five-second tick ran: income and upkeep as they stand now
    // (the tick is the last thing of a frame that works them out).
    using R = game::ResourceManager;
    const long balance = long(std::int32_t(R::MoneyIncome - R::MoneyExpense));
    const bool won = !panelBefore && time && time->electionPanelOpen() && time->res;
    if (won) ++r.electionsWon;
    const long reward = won ? 5000 : 0;
    if (delta != reward && delta != reward + balance)
      breaks(fmt::format("a frame changed the money by {}; the balance is {}, the reward {}",
                         delta, balance, reward));

    if ((f + 1) % framesPerSecond == 0) {
      ++r.checks;
      for (const std::string& line : CheckRunningCity(city.world())) breaks(line);
    }
    if ((f + 1) % framesPerHour == 0) report();
  }
  r.gameHours = gameSeconds / 3600;
  r.cities = city.citiesStarted();
  r.rssEndKiB = ResidentKiB();
  r.wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  report();
  return r;
}

}  // namespace stress
