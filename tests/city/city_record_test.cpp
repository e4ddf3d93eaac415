// The city record and its save text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "city/player.h"
#include "city/save_file.h"
#include "engine/platform/log.h"

namespace game {
namespace {

// Pins down the Player record and its JSON text without an engine or a world. Tests fill a record
// by hand and look at it directly, or send it through WriteSaveText and ReadSaveText; a failed
// read gives an empty result and a reason in error, while values that were replaced on the way are
// reported as notes and the city is kept. Building makes a finished structure of amount 10 at
// level 0, index 0, whose cells are xs[i] with zs[i] and whose first cell is the anchor.
StructurePtr Building(std::vector<int> xs, std::vector<int> zs, ResourceType kind) {
  return std::make_shared<Structure>(xs, zs, 0.f, kind, 10, 0, 0, false);
}

TEST(Player, NewRecordIsAnEmptyMapWithStartingMoney) {
  Player p(32, 32, "abc");
  // The map has one cell more than the given size in each direction, so 0 to 32 are all valid
  // indexes.
  EXPECT_EQ(p.Tilemap.sizeX(), 33);
  EXPECT_EQ(p.Tilemap.sizeZ(), 33);
  for (int x = 0; x < 33; ++x)
    for (int z = 0; z < 33; ++z) {
      // An ASSERT leaves the test at the first bad cell; an EXPECT could report each of the 1089
      // cells.
      ASSERT_EQ(p.Tilemap(x, z).cellType, CellType::Empty);
      ASSERT_FALSE(p.Tilemap(x, z).structure);
    }
  EXPECT_EQ(p.Money, 15000);
  EXPECT_EQ(p.DaysLeft, 5);
  EXPECT_EQ(p.TaxRate, 0);
  EXPECT_EQ(p.PlayerID, "abc");
  EXPECT_TRUE(p.Structures.empty() && p.Constructions.empty() && p.PropsList.empty());
  EXPECT_TRUE(p.FireStations.empty() && p.Hospitals.empty() && p.Collectors.empty());
}

TEST(Player, ChangeResourceCountsOnlyTheFourTotals) {
  struct Case {
    ResourceType type;
    // A pointer to member lets one loop check all four totals. Each case starts from a fresh
    // record, so a change booked to the wrong total leaves the expected one at 0 instead of 5 - 2
    // = 3.
    int Player::*total;
  };
  for (Case c : {Case{ResourceType::Capacity, &Player::Capacity}, Case{ResourceType::Office, &Player::Office},
                 Case{ResourceType::Power, &Player::Power}, Case{ResourceType::Water, &Player::Water}}) {
    Player p(32, 32, "");
    p.ChangeResource(c.type, 5);
    p.ChangeResource(c.type, -2);
    EXPECT_EQ(p.*c.total, 3);
  }
  for (ResourceType t : {ResourceType::Road, ResourceType::Bank, ResourceType::Health}) {
    Player p(32, 32, "");
    p.ChangeResource(t, 5);
    EXPECT_EQ(p.Capacity + p.Office + p.Power + p.Water, 0);
  }
}

// Rounding would store 270 for 269.5 and 90 for 89.99, so a yaw computed a hair too small loses a
// whole degree.
TEST(Structure, YawIsTruncatedTowardZero) {
  for (auto [given, stored] : {std::pair{269.5f, 269}, {90.f, 90}, {89.99f, 89}, {0.4f, 0}}) {
    Structure s({1}, {1}, given, ResourceType::Capacity, 1, 0, 0, false);
    EXPECT_EQ(s.y_rotation, stored) << given;
  }
}

TEST(Player, FindsTheStructureOnAnyFootprintCellAndRemovesServicesByAnchor) {
  Player p(32, 32, "");
  auto office = Building({3, 3, 4, 4}, {4, 5, 4, 5}, ResourceType::Office);
  auto hospital = Building({8}, {8}, ResourceType::Health);
  p.Structures = {office, hospital};
  // The service list shares the record with Structures; it holds no copy.
  p.Hospitals = {hospital};
  for (GridPos c : {GridPos{3, 4}, GridPos{3, 5}, GridPos{4, 4}, GridPos{4, 5}})
    EXPECT_EQ(p.GetStructureFromPosition(c), office);
  EXPECT_EQ(p.GetStructureFromPosition({5, 5}), nullptr);

  p.RemoveServiceFrom({8, 8}, 0);  // the fire stations hold no such building
  p.RemoveServiceFrom({8, 8}, 7);  // no such service
  EXPECT_EQ(p.Hospitals.size(), 1u);
  // Number 2 selects the hospitals, and (8, 8) is the anchor of the one listed.
  p.RemoveServiceFrom({8, 8}, 2);
  EXPECT_TRUE(p.Hospitals.empty());
}

// Key order, spelling and number format are all compared, so any new or renamed field changes this
// text. Reading is strict as well: the game start tests show that a file with a missing key is
// refused.
TEST(SaveText, OneRoadCityIsWrittenExactly) {
  Player p(32, 32, "");
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{5}, std::vector<int>{0}, 90.f,
                                                     ResourceType::Road, -1, 0, 0, false));
  // Written as 0.1 and not as the longer decimal of the float widened to double.
  p.TaxRate = 0.1f;
  p.Structures[0]->water = true;  // not persisted
  EXPECT_EQ(WriteSaveText(p),
            R"({"Structures":[{"y_rotation":90,"xPositions":[5],"zPositions":[0],)"
            R"("construction":false,"Level":0,"Index":0,"Tur":0,"resourceAmmount":-1,)"
            R"("KatSayisi":0,"katYukseltme":false,"needPolice":false,"needMedic":false,)"
            R"("needFireman":false,"needPark":false,"needCollector":false}],)"
            R"("Constructions":[],"PlayerID":"","Props":[],"Population":0,"OyOrani":0,)"
            R"("LastSave":"","DaysLeft":5,"NormalTimer":0,"Money":15000,"Power":0,)"
            R"("Water":0,"Office":0,"Capacity":0,"TaxRate":0.1,"Bank":false})");
}

TEST(SaveText, FloatsAndTextsReadBackUnchanged) {
  Player p(32, 32, "id \"quoted\" \\ ü");
  p.OyOrani = 0.1f + 0.2f;
  p.NormalTimer = 37.123456f;
  p.TaxRate = 1.f / 3;
  p.Constructions.push_back({});
  p.Constructions[0].FinishDate = "03/14/26 10:00:00";
  p.Constructions[0].StartDate = "03/14/26 09:59:40";
  std::string error;
  std::vector<std::string> skipped;
  const auto back = ReadSaveText(WriteSaveText(p), {}, error, skipped);
  ASSERT_TRUE(back) << error;
  // Compares the bits, which is stricter than ==, for which 0 and -0 are equal.
  EXPECT_EQ(std::memcmp(&back->OyOrani, &p.OyOrani, sizeof(float)), 0);
  EXPECT_EQ(back->NormalTimer, p.NormalTimer);
  EXPECT_EQ(back->TaxRate, p.TaxRate);
  EXPECT_EQ(back->PlayerID, p.PlayerID);
  // Comparing the two texts also covers the fields not checked above, such as both job dates.
  EXPECT_EQ(WriteSaveText(*back), WriteSaveText(p));
}

// JSON has no NaN or infinity: one such text would set the whole city aside at the next start.
TEST(SaveText, FloatsThatAreNotFiniteAreWrittenAsTheirDefaultsWithOneLineEach) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Player p(32, 32, "");
  p.OyOrani = kNaN;
  p.NormalTimer = -kInf;
  p.TaxRate = kInf;
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  const std::string text = WriteSaveText(p);
  // The capture points at a local vector, so it is switched off before any ASSERT can leave the
  // test.
  engine::log::SetCapture(nullptr);
  // With false as the last argument, bad JSON gives a discarded value instead of an exception.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << text;
  EXPECT_EQ(json["OyOrani"], 0);
  EXPECT_EQ(json["NormalTimer"], 0);
  // The tax rate falls back to the starting rate, the other two floats to 0.
  EXPECT_FLOAT_EQ(json["TaxRate"].get<float>(), kStartingTaxRate);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("OyOrani"));
  EXPECT_THAT(lines[2], ::testing::HasSubstr("TaxRate"));
}

TEST(SaveText, FloatsTooLargeForAFloatReadBackAsTheirDefaults) {
  Player p(32, 32, "");
  p.TaxRate = std::numeric_limits<float>::max();  // the largest float still reads back
  p.OyOrani = -std::numeric_limits<float>::max();
  std::string text = WriteSaveText(p);
  // The 15 is the length of "NormalTimer":0 with its quotes. 1e300 is valid JSON and fits a
  // double, but lies far beyond the largest float, about 3.4e38.
  text.replace(text.find("\"NormalTimer\":0"), 15, "\"NormalTimer\":1e300");
  std::string error;
  std::vector<std::string> notes;
  const auto back = ReadSaveText(text, {}, error, notes);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->TaxRate, std::numeric_limits<float>::max());
  EXPECT_EQ(back->OyOrani, -std::numeric_limits<float>::max());
  EXPECT_EQ(back->NormalTimer, 0);
  EXPECT_THAT(notes, ::testing::ElementsAre(::testing::HasSubstr("NormalTimer")));
}

// A name from outside may hold any bytes; the writer must neither throw nor write bad JSON.
TEST(SaveText, TextsThatAreNotUtf8AreWrittenAsValidJson) {
  // 0xff can never occur in UTF-8, and 0xc3 opens a two-byte sequence that "(" does not continue.
  // Each becomes one replacement character and the bracket survives.
  Player p(32, 32, "47\xff\xc3(");
  p.Constructions.push_back({});
  p.Constructions[0].FinishDate = "14.03.2026 10:00:00\xe4";
  std::string text;
  ASSERT_NO_THROW(text = WriteSaveText(p));
  std::string error;
  std::vector<std::string> notes;
  const auto back = ReadSaveText(text, {}, error, notes);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->PlayerID, "47\uFFFD\uFFFD(");
  EXPECT_EQ(back->Constructions[0].FinishDate, "14.03.2026 10:00:00\uFFFD");
}

}  // namespace
}  // namespace game
