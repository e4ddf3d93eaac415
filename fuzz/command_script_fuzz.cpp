// Fuzzes the command scripts: the bytes parsed as a script and, when they parse, played for a
// few frames on a new headless city. Files the script would write go to the scratch directory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "fuzz/headless_city.h"
#include "input/command_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto commands =
      game::ParseCommandScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!commands) return 0;
  const auto& dir = fuzz::EmptyScratchDir();
  for (auto& c : *commands)
    if (c.verb == game::ScriptCommand::Verb::Dump ||
        c.verb == game::ScriptCommand::Verb::Screenshot)
      c.file = (dir / "out").string();
  fuzz::RunCity(dir, fuzz::RealContent(), 20,
                [&](engine::Engine& e, const game::CityWorld& world, engine::FakeClock& clock) {
                  auto& runner =
                      e.scene().Create("CommandScript").AddComponent<game::CommandScriptRunner>();
                  runner.commands = std::move(*commands);
                  runner.world = world;
                  runner.advanceClock = [&clock](std::chrono::seconds by) { clock.Advance(by); };
                });
  return 0;
}
