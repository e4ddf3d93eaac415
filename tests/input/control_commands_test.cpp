// The build-mode and tap commands of a script, played through the same handlers as the
// buttons, and the panels they leave open as the dump shows them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"
#include "input/command_script.h"
#include "input/input_fixture.h"

namespace game::testing {
namespace {

using Verb = ScriptCommand::Verb;

// Checks that script text becomes the expected commands and that playing them changes the city and
// the open panels. The first test stops at the parser, comparing verbs, arguments and error
// messages. The others run scripts on the city world and then read tiles, money and a JSON dump,
// where the dump shows mode, cursor, texts and panels. State carries over from one RunScript call
// to the next within a test, so the order of the scripts matters.
TEST(ControlCommandsParse, ReadsTheBuildModeAndTapCommands) {
  std::string error;
  const auto commands = ParseCommandScript(
      "select 1 0\ncursor 6 1\nconfirm\ncancel\ntap 3 4\ndestroymode on\ndestroymode off\n"
      "removepropclick\nbuildmenu on\n",
      error);
  ASSERT_TRUE(commands) << error;
  const Verb verbs[] = {Verb::Select,   Verb::Cursor,      Verb::Confirm,     Verb::Cancel,
                        Verb::Tap,      Verb::DestroyMode, Verb::DestroyMode, Verb::RemovePropClick,
                        Verb::BuildMenu};
  ASSERT_EQ(commands->size(), std::size(verbs));
  for (std::size_t i = 0; i < commands->size(); ++i) EXPECT_EQ((*commands)[i].verb, verbs[i]);
  // Index 4 is the tap; its two numbers are kept as x and z, in the order written.
  EXPECT_EQ(std::tuple((*commands)[4].x, (*commands)[4].z), std::tuple(3, 4));
  EXPECT_EQ((*commands)[5].value, 1);
  EXPECT_EQ((*commands)[6].value, 0);
  // A malformed line fails the whole parse and reports its line number with the expected form.
  // Cell 40 is refused because cells end at 31, while "tap 3" fails for its missing second number.
  const std::pair<const char*, const char*> bad[] = {
      {"destroymode maybe\n",
       "line 1: expected \"destroymode on|off\" with whole numbers, cells 0 to 31, seconds >= 0"},
      {"tap 3\n", "line 1: expected \"tap X Z\""},
      {"cursor 40 1\n",
       "line 1: expected \"cursor X Z\" with whole numbers, cells 0 to 31, seconds >= 0"},
  };
  for (auto [text, message] : bad) {
    EXPECT_FALSE(ParseCommandScript(text, error)) << text;
    EXPECT_EQ(error, message);
  }
}

using ControlCommands = InputTest;

TEST_F(ControlCommands, SelectCursorConfirmAndCancelPlaceAsTheButtonsDo) {
  // After the first confirm the placement moves on by itself: the second confirm builds at (7, 0)
  // although no cursor command names that cell.
  RunScript("select 0 0\ncursor 6 0\nconfirm\nconfirm\ncancel\nselect 1 0\ncursor 7 1\n");
  EXPECT_EQ(TileAt(6, 0).cellType, CellType::Road);
  EXPECT_EQ(TileAt(7, 0).cellType, CellType::Road);
  auto dump = DumpNow();
  EXPECT_EQ(dump["mode"]["Tur"], 1);
  // The cursor is dumped in world units, two to a cell, so cell (7, 1) gives x 14 and z 2.
  EXPECT_EQ(dump["cursor"], nlohmann::json::array({14.0, 0.0, 2.0}));
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"DecisionPanel"}));
  // The dump in the same frame as the confirm sees the panels it closed and opened.
  RunScript("confirm\ndump " + (dir_ / "state.json").string() + "\n");
  EXPECT_EQ(TileAt(7, 1).cellType, CellType::Structure);
  // Two road pieces at 25 each and the house at 1001 leave 13949.
  EXPECT_EQ(city().Money, 15000 - 50 - 1001);
  // A file that was not written becomes an empty object, so the panel comparison fails instead of
  // the parser throwing.
  dump = nlohmann::json::parse(engine::ReadFile(dir_ / "state.json").value_or("{}"));
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"BuildPanel"}));
}

TEST_F(ControlCommands, TapsDestroyModeAndThePropPanelsButton) {
  PutProp(1, 9, 9);
  Finished(1, 0, 0, 5, 1);
  RunScript("tap 5 1\n");
  auto dump = DumpNow();
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"InfoPanel"}));
  EXPECT_EQ(dump["texts"][0], "House");

  RunScript("tap 9 9\n");
  EXPECT_EQ(DumpNow()["panels"], nlohmann::json::array({"PropPanel"}));
  RunScript("removepropclick\nremovepropclick\n");  // the second finds the panel closed
  EXPECT_EQ(TileAt(9, 9).cellType, CellType::Empty);
  // One removal is paid, 20 for this kind of prop; the second click charges nothing, and the house
  // from Finished has not touched the balance.
  EXPECT_EQ(city().Money, 15000 - 20);

  RunScript("destroymode on\ntap 5 1\nselect 8 0\n");  // a selection ends destroy mode
  EXPECT_EQ(TileAt(5, 1).cellType, CellType::Empty);
  EXPECT_EQ(input().Tur, 8);
  EXPECT_FALSE(Open(input().CancelDestroyIcon));
  // The cancel drops the selection of kind 8 left by the script before, so destroy mode starts
  // from no selection.
  RunScript("cancel\ndestroymode on\n");
  dump = DumpNow();
  // Tur carries the mode as well as the selected kind: -10 while destroying, -1 with nothing
  // selected.
  EXPECT_EQ(dump["mode"]["Tur"], -10);
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"DestroyPanel"}));
  RunScript("destroymode off\nbuildmenu on\n");
  EXPECT_EQ(input().Tur, -1);
  EXPECT_EQ(DumpNow()["panels"], nlohmann::json::array({"BuildPanel"}));
  RunScript("buildmenu off\n");
  EXPECT_EQ(DumpNow()["panels"], nlohmann::json::array());
}

}  // namespace
}  // namespace game::testing
