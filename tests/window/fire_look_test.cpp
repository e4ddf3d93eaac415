// A fire in the real window: a saved burning house, opened at night, shows flames and an
// orange glow around it; the same house not burning shows none.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;
using window_test::Png;

// A cottage beside a road, after nightfall, burning or not (no fire station: it keeps on).
std::string HouseCity(bool burning) {
  const std::string needs =
      fmt::format(R"("katYukseltme":false,"needPolice":false,"needMedic":false,"needFireman":{},)"
                  R"("needPark":false,"needCollector":false)",
                  burning);
  return fmt::format(
      R"({{"Structures":[{{"y_rotation":0,"xPositions":[10],"zPositions":[9],)"
      R"("construction":false,"Level":0,"Index":0,"Tur":0,"resourceAmmount":-1,"KatSayisi":0,{0}}},)"
      R"({{"y_rotation":180,"xPositions":[10],"zPositions":[10],)"
      R"("construction":false,"Level":0,"Index":0,"Tur":1,"resourceAmmount":10,"KatSayisi":0,{0}}}],)"
      R"("Constructions":[],"PlayerID":"","Props":[],"Population":0,"OyOrani":0,"LastSave":"",)"
      R"("DaysLeft":5,"NormalTimer":70,"Money":9000,"Power":0,"Water":0,"Office":0,)"
      R"("Capacity":10,"TaxRate":0.1,"Bank":false}})",
      needs);
}

Png RunBurning(const std::string& name, bool burning) {
  const fs::path dir = window_test::RunDir(name);
  std::ofstream(dir / "data" / "PlayerData.json") << HouseCity(burning);
  // The economy's first pass, a second in, lights the fire of a house saved burning.
  std::ofstream(dir / "look.txt") << "camera 10 10 18\nwait 1.5\n";
  fs::path shot;
  EXPECT_EQ(window_test::RunGame(
                name, "--seed 3 --frames 120 --script " + (dir / "look.txt").string(), shot),
            0);
  return window_test::LoadPng(shot);
}

// Flames and the glow they cast: warm and lit, where the night is dark green and blue.
bool Fiery(int r, int g, int b) { return r > 80 && r > g + 20 && r > b + 50; }

TEST(FireLook, ABurningHouseGlowsOrangeAtNight) {
  const Png calm = RunBurning("fire-calm", false);
  const Png fire = RunBurning("fire-burning", true);
  ASSERT_EQ(fire.w, 1280);
  // Around the house in the middle of the view, clear of the corner widgets.
  const int x0 = 340, y0 = 120, x1 = 940, y1 = 620;
  const double burning = fire.Share(x0, y0, x1, y1, Fiery),
               quiet = calm.Share(x0, y0, x1, y1, Fiery);
  EXPECT_GT(burning, 0.15);
  EXPECT_LT(quiet, 0.02);
}

}  // namespace
