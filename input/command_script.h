// Command scripts: a plain-text list of player actions, replayed through the same code the
// player's buttons use, for automated play headless or in the window.
//   road X Z | build KIND LEVEL X Z | demolish X Z | removeprop X Z | burn X Z |
//   wait SECONDS | clock SECONDS | camera X Z DISTANCE | save | screenshot FILE | dump FILE |
//   quit | select KIND LEVEL | cursor X Z | confirm | cancel | tap X Z | destroymode on|off |
//   removepropclick | buildmenu on|off | tax RATE | skipday | election continue | traffic on|off |
//   open build|budget|settings|pause|scores | close | page N | walkers on|off | cars on|off |
//   event KIND X Z | overlay power|water|fire|police|health|park|garbage|off |
//   forecast on|off|1|2|3 | hints dismiss | away close|N | undo |
//   setting textsize small|normal|large | setting SWITCH on|off
// Cells are map cells; blank lines and lines starting with # are skipped.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "scenes/city_world.h"

namespace game {

struct ScriptCommand {
  enum class Verb {
    Road, Build, Demolish, RemoveProp, Burn, Wait, Clock, Camera, Save, Screenshot, Dump, Quit,
    Select, Cursor, Confirm, Cancel, Tap, DestroyMode, RemovePropClick, BuildMenu,
    Tax, SkipDay, Election, Traffic, Open, Close, Event, Page, Walkers, Cars,
    Overlay, Forecast, Hints, Away, Undo, Setting
  };
  Verb verb = Verb::Save;
  int line = 0;
  // open: the panel's row in the panel table; page: N; overlay: the OverlayKind; forecast:
  // the pull row 1 to 3 whose Show button is pressed, 0 for on|off; away: the line from 0,
  // -1 close; setting: the option's index
  int kind = 0, level = 0, x = 0, z = 0;
  // seconds (wait, clock), world units (camera distance), 1 on / 0 off, or the tax rate
  double value = 0;
  std::string file;  // screenshot, dump: the file; open: the panel; setting: its name
};

// The commands, or nullopt with "line N: why" in error for an unknown or malformed line.
std::optional<std::vector<ScriptCommand>> ParseCommandScript(std::string_view text,
                                                             std::string& error);

class CommandScriptRunner : public engine::Component {
 public:
  std::vector<ScriptCommand> commands;
  CityWorld world;
  std::function<void(std::chrono::seconds)> advanceClock;  // moves the game's wall clock
  std::string name = "script";                              // for messages
  // Commands already run, shared with the runner of the next city scene: a command that
  // resets the city (a lost election) rebuilds the scene, and the script goes on after it.
  std::shared_ptr<std::size_t> progress = std::make_shared<std::size_t>(0);

  void Update() override;  // runs commands until one waits
  bool finished() const { return next_ >= commands.size(); }
  // A command that could not run (for example a kind the catalogue lacks).
  bool failed() const { return failed_; }

 private:
  bool Run(const ScriptCommand& c);  // false: the command waits; call again next frame
  void Place(int kind, int level, int x, int z);
  bool RunControl(const ScriptCommand& c);  // the build-mode and tap commands
  bool RunPanel(const ScriptCommand& c);    // open, close, page and the HUD's switches
  bool RunAids(const ScriptCommand& c);     // the map overlay and the election forecast
  bool HasBuilding(const ScriptCommand& c);  // else the run fails
  void Tap(int x, int z);
  void Fail(const ScriptCommand& c, const std::string& why);

  std::size_t next_ = 0;
  double waited_ = 0;
  bool failed_ = false;
  int skipDayFrom_ = -1;  // daybreaks seen when the running skipday began; -1: none runs
  bool shotTaken_ = false;  // the running screenshot was requested this frame
  double clockMoved_ = 0;  // seconds the clock command moved the wall clock so far
};

}  // namespace game
