// The city scene in the real window: a new city's first road, and a saved city's building
// with its floors where they belong.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;
using window_test::Png;

bool Grass(int r, int g, int b) { return g > r + 20 && g > b + 20; }
bool Asphalt(int r, int g, int b) {
  return std::abs(r - g) < 14 && std::abs(g - b) < 14 && r > 35 && r < 150;
}

// Runs the city with a command script that points the camera at a cell.
Png RunCity(const std::string& name, const std::string& script, const std::string& save = "") {
  const fs::path dir = window_test::RunDir(name);
  fs::remove(dir / "data" / "PlayerData.json");
  if (!save.empty()) std::ofstream(dir / "data" / "PlayerData.json") << save;
  std::ofstream(dir / "look.txt") << script;
  fs::path shot;
  EXPECT_EQ(window_test::RunGame(name, "--seed 3 --frames 30 --script " + (dir / "look.txt").string(),
                                 shot),
            0);
  return window_test::LoadPng(shot);
}

std::string OfficeCity(int floors) {
  const char* road =
      R"({"y_rotation":0,"xPositions":[10],"zPositions":[9],"construction":false,"Level":0,)"
      R"("Index":0,"Tur":0,"resourceAmmount":-1,"KatSayisi":0,"katYukseltme":false,)"
      R"("needPolice":false,"needMedic":false,"needFireman":false,"needPark":false,)"
      R"("needCollector":false})";
  const std::string office = fmt::format(
      R"({{"y_rotation":180,"xPositions":[10,10,11,11],"zPositions":[10,11,10,11],)"
      R"("construction":false,"Level":1,"Index":2,"Tur":2,"resourceAmmount":50,"KatSayisi":{},)"
      R"("katYukseltme":false,"needPolice":false,"needMedic":false,"needFireman":false,)"
      R"("needPark":false,"needCollector":false}})",
      floors);
  return fmt::format(
      R"({{"Structures":[{},{}],"Constructions":[],"PlayerID":"","Props":[],"Population":0,)"
      R"("OyOrani":0,"LastSave":"","DaysLeft":5,"NormalTimer":0,"Money":9000,"Power":0,)"
      R"("Water":0,"Office":{},"Capacity":0,"TaxRate":0.1,"Bank":false}})",
      road, office, 50 * (floors + 1));
}

TEST(CityScene, NewCityShowsTheMapAndTheFirstRoad) {
  const Png p = RunCity("city-new", "camera 5 0 14\nwait 0.2\n");
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 720);
  EXPECT_GT(p.Share(600, 320, 680, 400, Asphalt), 0.4);  // the road cell under the view's centre
  EXPECT_GT(p.Share(0, 500, 1280, 720, Grass), 0.3);       // the map around it
}

TEST(CityScene, SavedOfficeStandsOnItsCellsWithItsFloorsStacked) {
  const std::string look = "camera 10 10 22\nwait 0.2\n";
  const Png bare = RunCity("city-office-0", look, OfficeCity(0));
  const Png tall = RunCity("city-office-3", look, OfficeCity(3));
  ASSERT_EQ(bare.w, 1280);
  ASSERT_EQ(tall.w, 1280);
  // The building covers the footprint at the view's centre in both.
  EXPECT_LT(bare.Share(700, 290, 750, 360, Grass), 0.2);
  EXPECT_LT(tall.Share(700, 290, 750, 360, Grass), 0.2);
  // Three more storeys reach higher up the screen, above the bare building's roof.
  const double aboveBare = bare.Share(620, 180, 690, 250, Grass);
  const double aboveTall = tall.Share(620, 180, 690, 250, Grass);
  EXPECT_GT(aboveBare, aboveTall + 0.3) << aboveBare << " vs " << aboveTall;
}

}  // namespace
