// Command scripts: parsing, and replay through the build-mode actions.
#include "input/command_script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "construction/construction_manager.h"
#include "city/catalogue.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "engine/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"
#include "input/state_dump.h"
#include "sim/event_manager.h"
#include "ui/in_game_menus.h"

namespace game {

namespace {

using Verb = ScriptCommand::Verb;

bool ToInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ToSeconds(const std::string& s, double& out) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  return (in >> out) && in.eof() && std::isfinite(out) && out >= 0;
}

bool IsCell(int x, int z) {
  return x >= 0 && z >= 0 && x < DataManager::MapSizeX && z < DataManager::MapSizeY;
}

struct VerbInfo {
  std::string_view word;
  Verb verb;
  std::size_t arguments;
  const char* usage;
};

constexpr VerbInfo kVerbs[] = {
    {"road", Verb::Road, 2, "road X Z"},
    {"build", Verb::Build, 4, "build KIND LEVEL X Z"},
    {"demolish", Verb::Demolish, 2, "demolish X Z"},
    {"removeprop", Verb::RemoveProp, 2, "removeprop X Z"},
    {"burn", Verb::Burn, 2, "burn X Z"},
    {"wait", Verb::Wait, 1, "wait SECONDS"},
    {"clock", Verb::Clock, 1, "clock SECONDS"},
    {"camera", Verb::Camera, 3, "camera X Z DISTANCE"},
    {"save", Verb::Save, 0, "save"},
    {"screenshot", Verb::Screenshot, 1, "screenshot FILE"},
    {"dump", Verb::Dump, 1, "dump FILE"},
    {"quit", Verb::Quit, 0, "quit"},
    {"open", Verb::Open, 1, "open settings|pause|scores"},
    {"close", Verb::Close, 0, "close"},
};

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseCommandScript(std::string_view text,
                                                             std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = fmt::format("line {}: {}", number, why);
      return std::nullopt;
    };
    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs)
      if (v.word == w[0]) info = &v;
    if (!info) return fail("unknown command \"" + w[0] + "\"");
    if (w.size() - 1 != info->arguments)
      return fail(fmt::format("expected \"{}\"", info->usage));
    ScriptCommand c;
    c.verb = info->verb;
    c.line = number;
    bool ok = true;
    switch (c.verb) {
      case Verb::Build:
        ok = ToInt(w[1], c.kind) && ToInt(w[2], c.level) && ToInt(w[3], c.x) &&
             ToInt(w[4], c.z) && IsCell(c.x, c.z);
        break;
      case Verb::Road:
      case Verb::Demolish:
      case Verb::RemoveProp:
      case Verb::Burn:
        ok = ToInt(w[1], c.x) && ToInt(w[2], c.z) && IsCell(c.x, c.z);
        break;
      case Verb::Wait:
      case Verb::Clock: ok = ToSeconds(w[1], c.value); break;
      case Verb::Camera:
        ok = ToInt(w[1], c.x) && ToInt(w[2], c.z) && IsCell(c.x, c.z) &&
             ToSeconds(w[3], c.value) && c.value > 0;
        break;
      case Verb::Screenshot:
      case Verb::Dump: c.file = w[1]; break;
      case Verb::Save:
      case Verb::Quit: break;
      case Verb::Open:
        c.file = w[1];
        if (!IsMenuPanelName(c.file)) return fail(fmt::format("expected \"{}\"", info->usage));
        break;
      case Verb::Close: break;
    }
    if (!ok)
      return fail(fmt::format("expected \"{}\" with whole numbers, cells 0 to 31, seconds >= 0",
                              info->usage));
    out.push_back(std::move(c));
  }
  return out;
}

void CommandScriptRunner::Update() {
  while (!failed_ && next_ < commands.size() && Run(commands[next_])) {
    ++next_;
    waited_ = 0;
  }
}

void CommandScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  engine::log::Error("{} line {}: {}", name, c.line, why);
  failed_ = true;
  engine().Quit();
}

void CommandScriptRunner::Place(int kind, int level, int x, int z) {
  InputManager& input = *world.inputManager;
  input.SetIndex(kind, level);
  if (!input.placing()) return;  // refused: the city cannot pay
  input.MoveCursor({float(x * DataManager::GridSize), 0, float(z * DataManager::GridSize)});
  input.BuildClick();
  if (input.placing()) input.CancelBuildClick();
}

bool CommandScriptRunner::Run(const ScriptCommand& c) {
  switch (c.verb) {
    case Verb::Road: Place(0, 0, c.x, c.z); return true;
    case Verb::Build:
      if (!HasEntry(world.structureManager->StructureClasses, c.kind, c.level) || c.kind == 0) {
        Fail(c, fmt::format("the catalogue has no building of kind {} level {}", c.kind, c.level));
        return true;
      }
      Place(c.kind, c.level, c.x, c.z);
      return true;
    case Verb::Demolish:
      if (const StructurePtr s = DataManager::PLAYER->GetStructureFromPosition({c.x, c.z}))
        world.constructionManager->DestroyStructure(s);
      else
        engine::log::Warn("{} line {}: nothing to demolish at ({}, {})", name, c.line, c.x, c.z);
      return true;
    case Verb::RemoveProp: world.inputManager->RemovePropClick({c.x, 0, c.z}); return true;
    case Verb::Burn: {
      // A fire no engine reached: only finished houses and offices burn.
      const StructurePtr s = DataManager::PLAYER->GetStructureFromPosition({c.x, c.z});
      if (s && !s->construction &&
          (s->kind() == ResourceType::Capacity || s->kind() == ResourceType::Office))
        world.constructionManager->BurnStructure(Fire{s});
      else
        engine::log::Warn("{} line {}: no finished house or office at ({}, {})", name, c.line,
                          c.x, c.z);
      return true;
    }
    case Verb::Wait:
      waited_ += engine().time().unscaledDeltaTime;  // also while the pause menu is open
      return waited_ >= c.value;
    case Verb::Clock:
      if (advanceClock) advanceClock(std::chrono::seconds(std::llround(c.value)));
      return true;
    case Verb::Camera:
      if (engine::Camera* cam = engine().render().camera.get()) {
        // Looks at the cell from the south, down at about 50 degrees, from DISTANCE units.
        const engine::Vec3 target{float(c.x * DataManager::GridSize), 0,
                                  float(c.z * DataManager::GridSize)};
        const engine::Vec3 back = glm::normalize(engine::Vec3(0, 1.2f, -1));
        cam->object().SetPosition(target + back * float(c.value));
        cam->object().LookAt(target);
      }
      return true;
    case Verb::Save: DataManager::Save(); return true;
    case Verb::Screenshot: engine().render().RequestScreenshot(c.file); return true;
    case Verb::Dump:
      if (!engine::WriteFileAtomically(c.file, DumpState(engine(), world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
        Fail(c, "cannot write " + c.file);
      return true;
    case Verb::Quit:
      DataManager::Save();
      engine().Quit();
      return true;
    case Verb::Open:
      if (!OpenMenuPanel(engine(), c.file))
        engine::log::Warn("{} line {}: this scene has no {} panel", name, c.line, c.file);
      return true;
    case Verb::Close:
      if (!CloseMenuPanel(engine()))
        engine::log::Warn("{} line {}: no panel is open", name, c.line);
      return true;
  }
  return true;
}

}  // namespace game
