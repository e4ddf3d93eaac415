// Fuzzes the building catalogue: the bytes read as catalogue.json with the game's templates;
// a catalogue the game takes must then carry a city: a street of roads with money to spare,
// every kind and level ordered beside it, all finished, and the city saved.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "city/data_manager.h"
#include "city/save_file.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/scene/scene.h"
#include "fuzz/headless_city.h"
#include "input/command_script.h"
#include "scenes/city_content.h"

namespace {

constexpr int kStreetZ = 10;

// A road along z = 10 across the map and money for everything.
std::string StreetCity() {
  game::Player p(game::DataManager::MapSizeX, game::DataManager::MapSizeY, "");
  for (int x = 0; x < game::DataManager::MapSizeX; ++x)
    p.Structures.push_back(
        std::make_shared<game::Structure>(std::vector<int>{x}, std::vector<int>{kStreetZ}, 90.f,
                                          game::ResourceType::Road, -1, 0, 0, false));
  p.Money = 1'000'000'000;
  return game::WriteSaveText(p);
}

// Orders every kind and level north of the street, side by side while they fit on the map,
// then lets the clock pass every build time (a century) and saves.
std::string OrderEverything(const game::Catalogue& catalogue) {
  std::string script;
  int x = 0;
  for (int k = 1; k < int(catalogue.size()); ++k)
    for (int l = 0; l < int(catalogue[k].Leveller.size()); ++l) {
      int width = 1;
      for (const auto& v : catalogue[k].Leveller[l].Binalar) width = std::max(width, v.Xsize);
      if (x + width > game::DataManager::MapSizeX) break;
      script += "build " + std::to_string(k) + " " + std::to_string(l) + " " + std::to_string(x) +
                " " + std::to_string(kStreetZ + 1) + "\n";
      x += width;
    }
  return script + "clock 3153600000\nwait 0.5\nsave\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto catalogue =
      game::ReadGameCatalogue(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!catalogue) return 0;
  game::CityContent content = fuzz::RealContent();
  content.catalogue = std::move(*catalogue);
  const auto& dir = fuzz::EmptyScratchDir();
  engine::WriteFileAtomically(dir / game::kSaveFileName, StreetCity());
  auto commands = game::ParseCommandScript(OrderEverything(content.catalogue.classes), error);
  fuzz::RunCity(dir, content, 40,
                [&](engine::Engine& e, const game::CityWorld& world, engine::FakeClock& clock) {
                  auto& runner =
                      e.scene().Create("CommandScript").AddComponent<game::CommandScriptRunner>();
                  runner.commands = std::move(commands.value());
                  runner.world = world;
                  runner.advanceClock = [&clock](std::chrono::seconds by) { clock.Advance(by); };
                });
  return 0;
}
