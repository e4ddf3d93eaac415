// Day and night in the real window: a saved city opened at night is dark with its windows
// lit; the same city by day is bright and its windows are not.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;
using window_test::Png;

// A 2 x 2 office tower with four floors beside a road, at the given time of day.
std::string TowerCity(float normalTimer) {
  const char* flags =
      R"("katYukseltme":false,"needPolice":false,"needMedic":false,"needFireman":false,)"
      R"("needPark":false,"needCollector":false)";
  return fmt::format(
      R"({{"Structures":[{{"y_rotation":0,"xPositions":[10],"zPositions":[9],)"
      R"("construction":false,"Level":0,"Index":0,"Tur":0,"resourceAmmount":-1,"KatSayisi":0,{0}}},)"
      R"({{"y_rotation":180,"xPositions":[10,10,11,11],"zPositions":[10,11,10,11],)"
      R"("construction":false,"Level":1,"Index":2,"Tur":2,"resourceAmmount":50,"KatSayisi":4,{0}}}],)"
      R"("Constructions":[],"PlayerID":"","Props":[],"Population":0,"OyOrani":0,"LastSave":"",)"
      R"("DaysLeft":5,"NormalTimer":{1},"Money":9000,"Power":0,"Water":0,"Office":250,)"
      R"("Capacity":0,"TaxRate":0.1,"Bank":false}})",
      flags, normalTimer);
}

Png RunAt(const std::string& name, float normalTimer) {
  const fs::path dir = window_test::RunDir(name);
  std::ofstream(dir / "data" / "PlayerData.json") << TowerCity(normalTimer);
  std::ofstream(dir / "look.txt") << "camera 10 10 16\nwait 0.2\n";
  fs::path shot;
  EXPECT_EQ(window_test::RunGame(
                name, "--seed 3 --frames 30 --script " + (dir / "look.txt").string(), shot),
            0);
  return window_test::LoadPng(shot);
}

bool Lit(int r, int g, int b) { return r > 225 && g > 225 && b > 225; }

TEST(CalendarLook, NightIsDarkWithLitWindowsAndDayIsBrightWithout) {
  const Png day = RunAt("calendar-day", 10);
  const Png night = RunAt("calendar-night", 70);
  ASSERT_EQ(night.w, 1280);
  // The view's middle: the tower and the ground around it, clear of the corner widgets.
  const int x0 = 320, y0 = 140, x1 = 960, y1 = 600;
  EXPECT_LT(night.Mean(x0, y0, x1, y1), 0.5 * day.Mean(x0, y0, x1, y1));
  // By day only the white kerbs and roof edges are that bright.
  EXPECT_GT(night.Share(x0, y0, x1, y1, Lit), 3 * day.Share(x0, y0, x1, y1, Lit));
}

}  // namespace
