// Command scripts: parsing, and replay through the build-mode actions.
#include "input/command_script.h"

#include <fmt/format.h>

#include <algorithm>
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
#include "engine/ui/ui.h"
#include "input/input_manager.h"
#include "input/order_undo.h"
#include "input/state_dump.h"
#include "sim/event_manager.h"
#include "sim/need_events.h"
#include "sim/overlay_classification.h"
#include "sim/sim_commands.h"
#include "ui/away_panel.h"
#include "ui/hints_line.h"
#include "ui/in_game_menus.h"
#include "ui/build_panel_ui.h"
#include "ui/forecast_panel.h"
#include "ui/map_overlay.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

using Verb = ScriptCommand::Verb;

// The wall clock spans a few centuries from now; a script moves it by one at most.
constexpr double kMaxClockSeconds = 100.0 * 365 * 24 * 3600;

// Takes the string only if the whole of it is a number: from_chars stops at the first foreign
// character, so "12x" fails on the end check, and an empty or overflowing word fails on the error
// code. A minus sign is accepted; ranges are left to the caller.
bool ToInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Reads a non-negative decimal. The classic locale keeps the dot as the decimal sign whatever the
// global locale says, and eof() after the read rejects trailing text, so "1.5" passes and "1.5s"
// does not.
bool ToSeconds(const std::string& s, double& out) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  return (in >> out) && in.eof() && std::isfinite(out) && out >= 0;
}

// The parser applies this to every cell argument, so Run and its helpers use x and z without
// testing the range again.
bool IsCell(int x, int z) {
  return x >= 0 && z >= 0 && x < DataManager::MapSizeX && z < DataManager::MapSizeY;
}

// One row of the grammar. The argument count leaves out the command word itself; the usage text is
// quoted to the script's writer when a line is refused.
struct VerbInfo {
  std::string_view word;
  Verb verb;
  std::size_t arguments;
  const char* usage;
};

// The counts here are what make the parser's reads of w[1], w[2] and so on valid, so a row must
// ask for at least as many words as its case in ParseCommandScript reads. A new verb also needs a
// case in Run or one of its helpers.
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
    {"tax", Verb::Tax, 1, "tax RATE"},
    {"skipday", Verb::SkipDay, 0, "skipday"},
    {"election", Verb::Election, 1, "election continue"},
    {"select", Verb::Select, 2, "select KIND LEVEL"},
    {"cursor", Verb::Cursor, 2, "cursor X Z"},
    {"confirm", Verb::Confirm, 0, "confirm"},
    {"cancel", Verb::Cancel, 0, "cancel"},
    {"tap", Verb::Tap, 2, "tap X Z"},
    {"destroymode", Verb::DestroyMode, 1, "destroymode on|off"},
    {"removepropclick", Verb::RemovePropClick, 0, "removepropclick"},
    {"buildmenu", Verb::BuildMenu, 1, "buildmenu on|off"},
    {"traffic", Verb::Traffic, 1, "traffic on|off"},
    {"event", Verb::Event, 3, "event KIND X Z"},
    {"open", Verb::Open, 1, "open build|budget|settings|pause|scores"},
    {"close", Verb::Close, 0, "close"},
    {"page", Verb::Page, 1, "page N (0 to 5)"},
    {"walkers", Verb::Walkers, 1, "walkers on|off"},
    {"cars", Verb::Cars, 1, "cars on|off"},
    {"overlay", Verb::Overlay, 1, "overlay power|water|fire|police|health|park|garbage|off"},
    {"forecast", Verb::Forecast, 1, "forecast on|off|1|2|3"},
    {"hints", Verb::Hints, 1, "hints dismiss"},
    {"away", Verb::Away, 1, "away close|N (a line from 1)"},
    {"undo", Verb::Undo, 0, "undo"},
    {"setting", Verb::Setting, 2, "setting textsize small|normal|large, setting SWITCH on|off"},
};

// A handle that points at nothing counts as a closed panel.
bool Open(const engine::ObjectHandle& panel) {
  const engine::SceneObject* o = panel.get();
  return o && o->activeSelf();
}

// The panels `open` and `close` reach, each through its own buttons' handlers. `open` returns
// why the button is out of reach, or null when it was pressed.
struct PanelCommand {
  std::string_view name;
  // Plain function pointers, so the lambdas in kPanels must capture nothing and get all they need
  // from the world.
  const char* (*open)(const CityWorld& w);
  bool (*isOpen)(const CityWorld& w);
  void (*close)(const CityWorld& w);
};

constexpr PanelCommand kPanels[] = {
    {"build",
     [](const CityWorld& w) -> const char* {
       if (w.inputManager->placing()) return "the build button is hidden while placing";
       w.inputManager->ShowBuildPanel(true);
       return nullptr;
     },
     [](const CityWorld& w) { return Open(w.inputManager->buildPanel); },
     [](const CityWorld& w) { w.inputManager->ShowBuildPanel(false); }},
    {"budget",  // a tap on the parliament; refused with its sound while there is none
     [](const CityWorld& w) -> const char* {
       // Null is returned even when the game refuses the panel, so the script logs no warning of
       // its own for that.
       w.inputManager->ShowMoneyPanel(true);
       return nullptr;
     },
     [](const CityWorld& w) { return Open(w.inputManager->MoneyPanel); },
     [](const CityWorld& w) { w.inputManager->ShowMoneyPanel(false); }},
};

// Cell centres lie on whole multiples of the grid size, with no half-cell offset: 32 cells
// spanning 0 to 62 make a grid size of 2, so cell (3, 5) is at (6, 0, 10).
engine::Vec3 CellCentre(int x, int z) {
  return {float(x * DataManager::GridSize), 0, float(z * DataManager::GridSize)};
}

}  // namespace

// All or nothing: the first bad line sets the error and yields nullopt, so a script with a mistake
// near its end does not run its beginning either. What depends on the city or the catalogue cannot
// be checked here and waits for Run.
std::optional<std::vector<ScriptCommand>> ParseCommandScript(std::string_view text,
                                                             std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream lines{std::string(text)};
  std::string line;
  // Blank and comment lines are counted too, so the number matches the one a text editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    // Words split at white space, so a file name cannot hold a space, and the carriage return of a
    // Windows line ending drops away.
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Only a line whose first word starts with # is a comment. After a command, # counts as one
    // more argument and the line is refused. Extracted words are never empty, so w[0][0] exists.
    if (w.empty() || w[0][0] == '#') continue;
    // Sets the error and hands back nullopt, so that "return fail(...)" ends the whole parse.
    auto fail = [&](const std::string& why) {
      error = fmt::format("line {}: {}", number, why);
      return std::nullopt;
    };
    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs)
      if (v.word == w[0]) info = &v;
    if (!info) return fail("unknown command \"" + w[0] + "\"");
    // Must come before the switch, which indexes the words unchecked. The subtraction cannot wrap,
    // as empty lines were skipped above.
    if (w.size() - 1 != info->arguments)
      return fail(fmt::format("expected \"{}\"", info->usage));
    ScriptCommand c;
    c.verb = info->verb;
    c.line = number;
    bool ok = true;
    switch (c.verb) {
      case Verb::Build:
        // Kind and level need only be whole numbers here; Run looks them up in the catalogue
        // before ordering.
        ok = ToInt(w[1], c.kind) && ToInt(w[2], c.level) && ToInt(w[3], c.x) &&
             ToInt(w[4], c.z) && IsCell(c.x, c.z);
        break;
      case Verb::Road:
      case Verb::Demolish:
      case Verb::RemoveProp:
      case Verb::Burn:
      case Verb::Cursor:
      case Verb::Tap:
        ok = ToInt(w[1], c.x) && ToInt(w[2], c.z) && IsCell(c.x, c.z);
        break;
      case Verb::Select: ok = ToInt(w[1], c.kind) && ToInt(w[2], c.level); break;
      case Verb::Open: {
        c.file = w[1];
        // Run chooses the route by this sign: "open budget" gets index 1 in kPanels, while "open
        // scores" keeps -1 and is opened by the name in file.
        c.kind = -1;  // a menu's panel, not one of kPanels
        for (std::size_t i = 0; i < std::size(kPanels); ++i)
          if (kPanels[i].name == w[1]) c.kind = int(i);
        ok = c.kind >= 0 || IsMenuPanelName(c.file);
        break;
      }
      case Verb::Page:
        ok = ToInt(w[1], c.kind) && c.kind >= 0 && c.kind < BuildPanelUI::kPageCount;
        break;
      case Verb::DestroyMode:
      case Verb::Walkers:
      case Verb::Cars:
      case Verb::BuildMenu:
        ok = w[1] == "on" || w[1] == "off";
        c.value = w[1] == "on" ? 1 : 0;
        break;
      case Verb::Wait:
      case Verb::Clock: ok = ToSeconds(w[1], c.value); break;
      case Verb::Camera:
        // A distance of zero is refused because the camera would then stand on the very point it
        // has to look at.
        ok = ToInt(w[1], c.x) && ToInt(w[2], c.z) && IsCell(c.x, c.z) &&
             ToSeconds(w[3], c.value) && c.value > 0;
        break;
      case Verb::Screenshot:
      case Verb::Dump: c.file = w[1]; break;
      case Verb::Save:
      case Verb::Quit:
      case Verb::Confirm:
      case Verb::Cancel:
      case Verb::RemovePropClick:
      case Verb::Close:
      case Verb::SkipDay: break;
      // ToSeconds serves here simply as the reader of a non-negative decimal number.
      case Verb::Tax: ok = ToSeconds(w[1], c.value); break;
      case Verb::Hints: ok = w[1] == "dismiss"; break;
      case Verb::Away: {
        // Turns the script's line, counted from 1, into an index from 0: "away 3" gives 2, and
        // "close" gives -1, which Run takes as the order to close.
        int line = 0;  // "close" stays 0
        ok = w[1] == "close" || (ToInt(w[1], line) && line >= 1);
        c.kind = line - 1;
        break;
      }
      case Verb::Undo: break;
      case Verb::Election: ok = w[1] == "continue"; break;
      case Verb::Traffic:
        ok = w[1] == "on" || w[1] == "off";
        c.value = w[1] == "on";
        break;
      case Verb::Overlay: {
        const auto kind = OverlayFromName(w[1]);
        ok = kind.has_value();
        // The fallback only gives the cast a value to work on; with an unknown name ok is already
        // false and the line is refused.
        c.kind = int(kind.value_or(OverlayKind::Off));
        break;
      }
      case Verb::Forecast:
        // A pull number leaves value at 0, the same as "off", so RunAids has to look at kind
        // before value.
        c.value = w[1] == "on" ? 1 : 0;
        ok = w[1] == "on" || w[1] == "off" ||
             (ToInt(w[1], c.kind) && c.kind >= 1 && c.kind <= int(ForecastPanel::kPullRows));
        break;
      case Verb::Event:
        ok = ToInt(w[1], c.kind) && c.kind >= 0 && c.kind < kNeedEventCount && ToInt(w[2], c.x) &&
             ToInt(w[3], c.z) && IsCell(c.x, c.z);
        break;
      case Verb::Setting:
        c.file = w[1];
        // A negative result marks an unknown setting or a choice that setting does not have.
        c.kind = SettingOption(w[1], w[2]);
        ok = c.kind >= 0;
        break;
    }
    if (!ok)
      return fail(fmt::format("expected \"{}\" with whole numbers, cells 0 to 31, seconds >= 0",
                              info->usage));
    out.push_back(std::move(c));
  }
  return out;
}

// Runs commands back to back within one frame until one returns false; that one is called again at
// the next update. The place is also kept behind the progress pointer, outside the runner: a
// runner whose own count is 0 while progress says 5 carries on with the sixth command instead of
// repeating the first five.
void CommandScriptRunner::Update() {
  next_ = std::max(next_, *progress);
  while (!failed_ && next_ < commands.size() && Run(commands[next_])) {
    ++next_;
    *progress = next_;
    // Each wait starts from zero; time beyond the end of the last one is not carried over.
    waited_ = 0;
  }
}

// Ends the script and asks the engine to quit. Callers still return true afterwards: it is
// failed_, not their result, that stops the loop in Update. Conditions a player could also run
// into, such as an empty cell, get a warning instead and the script goes on.
void CommandScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  engine::log::Error("{} line {}: {}", name, c.line, why);
  failed_ = true;
  engine().Quit();
}

// A whole order in one call, taken through the same steps as a player's: choose, move the cursor,
// confirm. Price, free cells, sounds and undo are therefore handled by InputManager. Roads come in
// as kind 0, level 0.
void CommandScriptRunner::Place(int kind, int level, int x, int z) {
  InputManager& input = *world.inputManager;
  // An order from the script leaves the build menu as it found it.
  const engine::SceneObject* menu = input.buildPanel.get();
  // Has to be read before SetIndex, which closes the menu once it accepts the choice.
  const bool menuOpen = menu && menu->activeSelf();
  input.SetIndex(kind, level);
  if (input.placing()) {  // else refused: the city cannot pay
    input.DragCursorTo(CellCentre(x, z));
    input.BuildClick();
    // A placement is still open here in two cases: a road, which BuildClick keeps going on a
    // neighbouring cell, and an order that was refused. Left open, it would keep the preview on
    // the map and the build button hidden for the commands that follow.
    if (input.placing()) input.CancelBuildClick();
  }
  // Comes last because ending a placement opens the menu, through CancelBuildClick.
  if (menu) input.ShowBuildPanel(menuOpen);
}

// On false the script has already been failed, so the caller just returns. The check must precede
// SetIndex, which reads the level's price straight away.
bool CommandScriptRunner::HasBuilding(const ScriptCommand& c) {
  if (HasEntry(world.structureManager->StructureClasses, c.kind, c.level)) return true;
  Fail(c, fmt::format("the catalogue has no building of kind {} level {}", c.kind, c.level));
  return false;
}

// Projects the cell's centre to the screen and taps there, as a short press would. What gets hit
// therefore depends on the camera, so a script should place it first.
void CommandScriptRunner::Tap(int x, int z) {
  InputManager& input = *world.inputManager;
  const engine::Camera* cam = input.mainCamera.get();
  if (!cam) return engine::log::Warn("{}: no camera to tap through", name);
  const engine::Vec3 screen = cam->WorldToScreenPoint(CellCentre(x, z), engine().display());
  // A point behind the camera still projects to some screen position, and a tap there would land
  // on an unrelated cell.
  if (screen.z <= 0) return engine::log::Warn("{}: cell ({}, {}) is behind the camera", name, x, z);
  input.Tap({screen.x, screen.y});
}

// The single steps of playing by hand, where Place does a whole order at once. Each finishes
// within its frame. A button the player could not reach at that moment gives a warning and is not
// pressed, so a script cannot enter states the interface rules out.
bool CommandScriptRunner::RunControl(const ScriptCommand& c) {
  InputManager& input = *world.inputManager;
  switch (c.verb) {
    case Verb::Select:
      if (!HasBuilding(c)) return true;
      if (input.placing()) {
        engine::log::Warn("{} line {}: the build menu is hidden while placing", name, c.line);
        return true;
      }
      // Opening the menu also leaves destroy mode and closes the prop and money panels. If the
      // city cannot pay, SetIndex returns early and the menu stays open.
      input.ShowBuildPanel(true);  // as the player does: open the menu, press the button
      input.SetIndex(c.kind, c.level);
      return true;
    case Verb::Cursor:
      if (input.placing())
        input.DragCursorTo(CellCentre(c.x, c.z));
      else
        engine::log::Warn("{} line {}: nothing is being placed", name, c.line);
      return true;
    // Does nothing when no placement is open. A confirmed building ends its placement; a road
    // leaves it open on the next cell, so repeated confirms lay a stretch of road.
    case Verb::Confirm: input.BuildClick(); return true;
    case Verb::Cancel:
      // Without the test, a stray cancel would open the build menu, as CancelBuildClick does so
      // unconditionally.
      if (input.placing()) input.CancelBuildClick();
      return true;
    case Verb::Tap: Tap(c.x, c.z); return true;
    case Verb::DestroyMode:
      if (c.value == 0) {
        input.DestroyClick(false);  // as the Done button: the icons, then the mode
        input.CancelDestroyClick();
      } else if (input.placing()) {
        engine::log::Warn("{} line {}: the demolish button is hidden while placing", name, c.line);
      } else {
        input.DestroyClick(true);
      }
      return true;
    case Verb::BuildMenu:
      if (input.placing())
        engine::log::Warn("{} line {}: the build button is hidden while placing", name, c.line);
      else
        input.ShowBuildPanel(c.value == 1);
      return true;
    case Verb::RemovePropClick:
      // RemovePropClick itself goes by TouchedPos and not by the panel, so without this test it
      // could charge for a prop touched earlier.
      if (const engine::SceneObject* panel = input.PropPanel.get(); panel && panel->activeSelf())
        input.RemovePropClick();
      else
        engine::log::Warn("{} line {}: the prop panel is not open", name, c.line);
      return true;
    default: return true;
  }
}

// Open expects a kind that indexes kPanels; Run sends menu panels, whose kind is -1, elsewhere.
bool CommandScriptRunner::RunPanel(const ScriptCommand& c) {
  switch (c.verb) {
    case Verb::Open:
      if (const char* why = kPanels[std::size_t(c.kind)].open(world))
        engine::log::Warn("{} line {}: {}", name, c.line, why);
      return true;
    case Verb::Close: {
      bool closed = false;
      // Goes through the whole table, so one close shuts every game panel that is open.
      for (const PanelCommand& panel : kPanels)
        if (panel.isOpen(world)) panel.close(world), closed = true;
      if (!closed) engine::log::Warn("{} line {}: no panel is open", name, c.line);
      return true;
    }
    case Verb::Page:
      if (world.buildPanelUI && Open(world.inputManager->buildPanel))
        world.buildPanelUI->ShowPage(c.kind);  // the page's tab
      else
        engine::log::Warn("{} line {}: the build menu is not open", name, c.line);
      return true;
    case Verb::Walkers:
      // SetPedestrians flips the switch, so it is called only when the state differs; otherwise a
      // second "walkers on" would turn the walkers off.
      if (UIManager* hud = world.uiManager.get(); hud && hud->isSpawnPedestrian != (c.value == 1))
        hud->SetPedestrians();
      return true;
    case Verb::Cars:
      if (UIManager* hud = world.uiManager.get(); hud && hud->isSpawnCar != (c.value == 1))
        hud->SetCars();
      return true;
    default: return true;
  }
}

// The map overlay and the election forecast. In a scene without them the command passes silently.
bool CommandScriptRunner::RunAids(const ScriptCommand& c) {
  if (c.verb == Verb::Overlay) {
    if (MapOverlay* overlay = world.mapOverlay.get()) overlay->Choose(OverlayKind(c.kind));
    return true;
  }
  ForecastPanel* forecast = world.forecastPanel.get();
  if (!forecast) return true;
  if (c.kind > 0) {  // a pull's Show button
    if (!forecast->shown())
      engine::log::Warn("{} line {}: the election forecast is not open", name, c.line);
    else if (!forecast->ShowPull(std::size_t(c.kind - 1)))
      engine::log::Warn("{} line {}: pull {} has no building to show", name, c.line, c.kind);
  } else if (c.value == 0) {
    forecast->Close();
  } else if (!forecast->Open()) {
    engine::log::Warn("{} line {}: the forecast marker is switched off in the settings", name,
                      c.line);
  }
  return true;
}

// True means finished with, including when the command failed or was skipped with a warning; false
// means call it again next frame. Wait, screenshot and skipday are the ones that can take more
// than one frame.
bool CommandScriptRunner::Run(const ScriptCommand& c) {
  switch (c.verb) {
    case Verb::Road: Place(0, 0, c.x, c.z); return true;
    case Verb::Build:
      // Kind 0 is the road, which has its own command, so it is refused here even if the catalogue
      // has an entry for it.
      if (c.kind == 0 || !HasEntry(world.structureManager->StructureClasses, c.kind, c.level)) {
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
    case Verb::RemoveProp:
      // Stands in for the tap that would pick the prop. RemovePropClick reads this cell, takes the
      // price, and does nothing where there is no prop.
      world.inputManager->TouchedPos = {c.x, 0, c.z};
      world.inputManager->RemovePropClick();
      return true;
    case Verb::Burn: {
      // A fire no engine reached: only finished houses and offices burn.
      const StructurePtr s = DataManager::PLAYER->GetStructureFromPosition({c.x, c.z});
      // Anything else, a building site or an empty cell included, is left alone with a warning.
      if (s && !s->construction &&
          (s->kind() == ResourceType::Capacity || s->kind() == ResourceType::Office)) {
        EventManager::RemoveFire(s.get());  // a fire burning there ends with the building
        world.constructionManager->BurnStructure(Fire{s});
      } else {
        engine::log::Warn("{} line {}: no finished house or office at ({}, {})", name, c.line,
                          c.x, c.z);
      }
      return true;
    }
    case Verb::Wait:
      // Adds up frame times until they reach the wanted length: with frames of 0.4 s, "wait 1"
      // ends in the third, at 1.2 s. "wait 0" ends at once.
      waited_ += engine().time().unscaledDeltaTime;  // also while the pause menu is open
      return waited_ >= c.value;
    case Verb::Clock:
      // The limit holds for the sum of all clock commands, not for each: two moves of 60 years
      // fail at the second, before the clock is touched again.
      clockMoved_ += c.value;
      if (clockMoved_ > kMaxClockSeconds) {
        Fail(c, "the script would move the clock by more than a century");
        return true;
      }
      // Rounded to whole seconds, so "clock 0.4" moves nothing and "clock 1.5" moves 2.
      if (advanceClock) advanceClock(std::chrono::seconds(std::llround(c.value)));
      return true;
    case Verb::Camera:
      if (engine::Camera* cam = engine().render().camera.get()) {
        // Looks at the cell from the south, down at the camera's own 60 degrees, from DISTANCE
        // units.
        const engine::Vec3 target{float(c.x * DataManager::GridSize), 0,
                                  float(c.z * DataManager::GridSize)};
        // The unit vector is about (0, 0.87, -0.5), so a distance of 10 puts the camera 8.7 units
        // up and 5 units towards -z. PitchForHeight also gives 60 degrees from height 3 up, which
        // here means a distance of about 3.5 or more.
        const engine::Vec3 back = glm::normalize(engine::Vec3(0, std::sqrt(3.f), -1));  // 60 degrees
        cam->object().SetPosition(target + back * float(c.value));
        cam->object().LookAt(target);
      }
      return true;
    case Verb::Save: DataManager::Save(); return true;
    case Verb::Screenshot:
      // The picture is taken when this frame is drawn: the commands after it wait for the
      // next frame, so a slow frame that also ends the next wait cannot change it first.
      if (shotTaken_) return !(shotTaken_ = false);
      // First pass: ask for the picture and return false. In the next frame the test above clears
      // the flag and returns true in one expression, which leaves it ready for another screenshot.
      engine().ui().Layout();  // widgets shown earlier in this frame are drawn too
      engine().render().RequestScreenshot(c.file);
      shotTaken_ = true;
      return false;
    case Verb::Dump:
      // The replace handler puts a substitute character in place of invalid UTF-8, where the
      // library's default would throw.
      if (!engine::WriteFileAtomically(c.file, DumpState(engine(), world).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"))
        Fail(c, "cannot write " + c.file);
      return true;
    case Verb::Quit:
      DataManager::Save();
      engine().Quit();
      return true;
    case Verb::Traffic:
      // The HUD's walker and car switches, both at once, each pressed only when it differs.
      if (UIManager* hud = world.uiManager.get()) {
        if (hud->isSpawnPedestrian != (c.value != 0)) hud->SetPedestrians();
        if (hud->isSpawnCar != (c.value != 0)) hud->SetCars();
      }
      return true;
    case Verb::Tax: SetTaxRate(float(c.value)); return true;
    // Repeated frame after frame, with skipDayFrom_ kept in the runner between the calls, until
    // the step reports true.
    case Verb::SkipDay: return SkipDayStep(engine(), world.timeManager.get(), skipDayFrom_);
    case Verb::Election:
      if (!ContinueElection(world.timeManager.get()))
        engine::log::Warn("{} line {}: no election result is open", name, c.line);
      return true;
    case Verb::Open:
      // The game's own panels (build, budget) by their buttons; the menus by theirs.
      if (c.kind >= 0) return RunPanel(c);
      if (!OpenMenuPanel(engine(), c.file))
        engine::log::Warn("{} line {}: this scene has no {} panel", name, c.line, c.file);
      return true;
    case Verb::Close:  // the menus over the game first, then the game's panels
      // The game's panels are reached only if no menu was closed, so shutting a menu and a panel
      // under it takes two close commands. The warning in RunPanel appears when neither was open.
      return CloseMenuPanel(engine()) || RunPanel(c);
    case Verb::Event:
      if (!RaiseEventAt(world.eventManager.get(), c.kind, {c.x, c.z}))
        engine::log::Warn("{} line {}: no building at ({}, {}) can have event {} now", name,
                          c.line, c.x, c.z, c.kind);
      return true;
    case Verb::Setting:
      if (!ChooseSetting(engine(), c.file, c.kind))
        engine::log::Warn("{} line {}: this scene has no settings panel", name, c.line);
      return true;
    case Verb::Page:
    case Verb::Walkers:
    case Verb::Cars: return RunPanel(c);
    case Verb::Overlay:
    case Verb::Forecast: return RunAids(c);
    case Verb::Hints:
      if (HintsLine* hints = world.hintsLine.get(); hints && hints->shown())
        hints->Dismiss();  // the line's cross
      else
        engine::log::Warn("{} line {}: no hints are shown", name, c.line);
      return true;
    case Verb::Away:
      if (AwayPanel* away = world.awayPanel.get(); !away || !away->shown())
        engine::log::Warn("{} line {}: the away panel is not open", name, c.line);
      else if (c.kind < 0)
        away->Close();
      else if (!away->ShowJob(c.kind))
        engine::log::Warn("{} line {}: the away panel has no line {}", name, c.line, c.kind + 1);
      return true;
    case Verb::Undo:
      // Place confirms through BuildClick, which records the order for undo, so road and build
      // commands can be taken back like a player's orders.
      if (world.orderUndo) world.orderUndo->Undo();  // refused with its sound when it cannot
      return true;
    // Takes the single build-mode steps. A verb with no case in either function also ends up there
    // and passes as done without a word.
    default: return RunControl(c);
  }
  return true;
}

}  // namespace game
