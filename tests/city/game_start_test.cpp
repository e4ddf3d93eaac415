// Game start: a new city, the restore of a saved one, and unusable save files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <clocale>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "construction/construction_manager.h"
#include "city/city_fixture.h"
#include "city/construction_timer.h"
#include "city/save_file.h"
#include "engine/loop/timers.h"
#include "engine/platform/date_text.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Covers how a city comes into being: new, restored from a save file, started over an unusable
// one, or started again after a reset. Most tests write a file built from a Player record,
// sometimes damaged as text, and then call StartCity, whose first frame runs the opening. Tests
// that need the state before any countdown has run wire the world themselves and call
// DataManager's Start directly. The player record, the log capture and the process locale are
// shared beyond one object, so the order of starting, resetting and putting them back matters.
class GameStart : public CityTest {};

TEST_F(GameStart, FirstStartLaysTheFirstRoadScattersPropsAndWritesNothing) {
  StartCity();
  ASSERT_EQ(city().Structures.size(), 1u);
  const Structure& road = *city().Structures[0];
  EXPECT_EQ(road.xPositions, std::vector<int>{5});
  EXPECT_EQ(road.zPositions, std::vector<int>{0});
  EXPECT_EQ(road.y_rotation, 90);
  EXPECT_EQ(road.Tur, 0);
  EXPECT_EQ(TileAt(5, 0).cellType, CellType::Road);
  EXPECT_EQ(TileAt(5, 0).structure->yaw(), 90);
  EXPECT_EQ(TileAt(5, 0).structure->position(), engine::Vec3(10, 0, 0));
  // The first road is a gift: a road cell costs 25, yet the starting money is untouched.
  EXPECT_EQ(city().Money, 15000);
  // A bare Player record holds a tax rate of 0; the started city reports 0.1.
  EXPECT_FLOAT_EQ(world_.uiManager->GetVergi(), 0.1f);
  EXPECT_FALSE(city().PropsList.empty());
  for (const Props& p : city().PropsList) EXPECT_EQ(TileAt(p.x, p.z).cellType, CellType::Props);
  // Opening a new city does not save it. The file first appears with a change, such as laying a
  // road.
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  // The timers are looked up by owner and by name, so renaming one of them breaks this check.
  EXPECT_TRUE(engine_->timers().IsActive(world_.dataManager->object().handle(), "CalculationsEverySecond"));
  EXPECT_TRUE(engine_->timers().IsActive(world_.dataManager->object().handle(), "Calculations"));
}

TEST_F(GameStart, NewCityCopiesTheStoredPlayerId) {
  // Stored before StartCity, because the id is copied while the city starts.
  engine_->settings().Set("PlayerID", "P-42");
  StartCity();
  EXPECT_EQ(city().PlayerID, "P-42");
}

// A saved city: a road, a finished 2x2 office with three floors, a prop.
void WriteOfficeCity(const std::filesystem::path& file) {
  Player p(32, 32, "");
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{5}, std::vector<int>{0}, 90.f,
                                                     ResourceType::Road, -1, 0, 0, false));
  // The numbers after the kind are amount 8, level 1 and index 1, which match the 2x2 variant of
  // the test catalogue; the final 3 is the floor count.
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{3, 3, 4, 4},
                                                     std::vector<int>{4, 5, 4, 5}, 180.f,
                                                     ResourceType::Office, 8, 1, 1, false, 3));
  p.PropsList.push_back({9, 9, 1});
  p.TaxRate = 0.25f;
  // In a helper, ASSERT returns from the helper only. The failure is recorded, but the calling
  // test goes on.
  ASSERT_TRUE(engine::WriteFileAtomically(file, WriteSaveText(p)));
}

TEST_F(GameStart, RestoresAnOfficeWithThreeFloorsAtItsFootprintCentre) {
  WriteOfficeCity(savePath());
  StartCity();
  engine::SceneObject* office = TileAt(3, 4).structure.get();
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->name, "k2.l1.v1");
  for (auto [x, z] : {std::pair{3, 4}, {3, 5}, {4, 4}, {4, 5}}) {
    EXPECT_EQ(TileAt(x, z).cellType, CellType::Structure);
    EXPECT_EQ(TileAt(x, z).structure.get(), office);
  }
  // The middle of the footprint in world units: x cells 3 and 4 lie at 6 and 8, z cells 4 and 5 at
  // 8 and 10, which gives (7, 9).
  EXPECT_EQ(office->position(), engine::Vec3(7, 0, 9));
  EXPECT_EQ(office->yaw(), 180);
  ASSERT_EQ(office->children().size(), 3u);
  // Floors stack one unit apart, at heights 1, 2 and 3, and only the top one keeps its roof.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(office->children()[i]->name, "k2.l1.v1.floor");
    EXPECT_EQ(office->children()[i]->position(), engine::Vec3(7, float(i + 1), 9));
    EXPECT_EQ(office->children()[i]->Find("Roof")->activeSelf(), i == 2) << "floor " << i;
  }
  // The panel is not part of the save text, so the restore has to create it.
  EXPECT_TRUE(city().Structures[1]->panel);
  EXPECT_EQ(TileAt(9, 9).cellType, CellType::Props);
  EXPECT_EQ(TileAt(9, 9).structure->name, "prop.1");
  EXPECT_EQ(TileAt(5, 0).structure->name, "road.0");
  EXPECT_FLOAT_EQ(world_.uiManager->GetVergi(), 0.25f);
}

TEST_F(GameStart, RestoreEntersFinishedServicesIntoTheirLists) {
  Player p(32, 32, "");
  // Kinds 5 to 9 are fire station, police, hospital, park and collector, one of each. The save
  // text has no service lists, so they must be rebuilt from the structures.
  for (int k = 5; k <= 9; ++k)
    p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{k}, std::vector<int>{3}, 0.f,
                                                       static_cast<ResourceType>(k), 6, 0, 0, false));
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), WriteSaveText(p)));
  StartCity();
  EXPECT_EQ(city().FireStations.size(), 1u);
  EXPECT_EQ(city().PoliceStations.size(), 1u);
  EXPECT_EQ(city().Hospitals.size(), 1u);
  EXPECT_EQ(city().Parks.size(), 1u);
  EXPECT_EQ(city().Collectors.size(), 1u);
  EXPECT_EQ(city().Hospitals[0], city().Structures[2]);  // the same record, not a copy
}

// A city whose house at (2, 2) was ordered 30 s before `now` and ended 10 s before it.
void WriteOverdueHouse(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
  using namespace std::chrono_literals;
  Player p(32, 32, "");
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{1}, std::vector<int>{2}, 0.f,
                                                     ResourceType::Road, -1, 0, 0, false));
  // The true marks the house as still under construction. Its job below names the same cell, (2,
  // 2), followed by kind, level, index, start and end.
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{2}, std::vector<int>{2}, 270.f,
                                                     ResourceType::Capacity, 10, 0, 0, true));
  p.Constructions.emplace_back(2, 2, 1, 0, 0, now - 30s, now - 10s);
  p.PropsList.push_back({7, 7, 0});
  ASSERT_TRUE(engine::WriteFileAtomically(file, WriteSaveText(p)));
}

TEST_F(GameStart, FirstRestoreOfTheProcessShowsOverdueJobsThenCompletesThem) {
  WriteOverdueHouse(savePath(), start_);
  world_ = WireCityWorld(*engine_, content_);
  engine_->Step(1.f / 60);
  // The opening ran while the clock still held its earliest value: a marker, not the house.
  // The countdown saw the real time in the same frame and completed the job.
  Frames(2);
  EXPECT_TRUE(city().Constructions.empty());
  const Structure& house = *city().Structures.back();
  EXPECT_FALSE(house.construction);
  EXPECT_EQ(house.y_rotation, 270);
  // The saved capacity was 0; the 10 is added when the job completes, not by reading the house.
  EXPECT_EQ(city().Capacity, 10);
  EXPECT_EQ(TileAt(2, 2).structure->name, "k1.l0.v0");
  EXPECT_TRUE(ObjectsNamed("site").empty());
  // Only the completion is heard. Restoring the road and the marker plays nothing.
  EXPECT_EQ(PlayedEffects(), std::vector<int>{2});
}

TEST_F(GameStart, MarkerAndCountdownStandUntilTheFirstFrameOfTheRun) {
  WriteOverdueHouse(savePath(), start_);
  world_ = WireCityWorld(*engine_, content_);
  // Before any frame the opening has not run; run it alone to look at the state it leaves.
  world_.dataManager->Start();
  ASSERT_EQ(city().Constructions.size(), 1u);
  auto sites = ObjectsNamed("site");
  ASSERT_EQ(sites.size(), 1u);
  EXPECT_EQ(sites[0]->position(), engine::Vec3(4, 0, 4));
  // While the job is pending, the tile's structure is the marker itself.
  EXPECT_EQ(TileAt(2, 2).structure.get(), sites[0]);
  EXPECT_NE(sites[0]->GetComponent<ConstructionTimer>(), nullptr);
}

TEST_F(GameStart, LaterRestoreInTheSameRunCompletesOverdueJobsDuringTheRestore) {
  StartCity();  // a game scene has run: the shared clock holds a real time
  WriteOverdueHouse(savePath(), start_);
  // Clears the scene but not the statics, so the time seen by the first city is still known when
  // the second is restored.
  engine_->scene().Clear();
  world_ = WireCityWorld(*engine_, content_);
  // No frame follows, so no countdown can have completed the job; the restore did it itself.
  world_.dataManager->Start();
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_TRUE(ObjectsNamed("site").empty());
  EXPECT_EQ(city().Capacity, 10);
  EXPECT_EQ(TileAt(2, 2).structure->name, "k1.l0.v0");
  EXPECT_EQ(TileAt(1, 2).structure->name, "road.0");  // the rest is drawn too
  EXPECT_EQ(TileAt(7, 7).structure->name, "prop.0");
}

TEST_F(GameStart, PendingFloorKeepsTheBuildingAndPutsTheMarkerAboveIt) {
  using namespace std::chrono_literals;
  Player p(32, 32, "");
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{6}, std::vector<int>{6}, 90.f,
                                                     ResourceType::Capacity, 10, 1, 0, false, 2));
  // This flag with construction left false marks a floor job on a finished building, so the
  // building is drawn as well as the marker.
  p.Structures[0]->katYukseltme = true;
  p.Constructions.emplace_back(6, 6, 1, 1, 0, start_, start_ + 600s, 90);
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), WriteSaveText(p)));
  StartCity();
  engine::SceneObject* house = TileAt(6, 6).structure.get();
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->name, "k1.l1.v0");
  EXPECT_EQ(house->children().size(), 2u);
  auto sites = ObjectsNamed("site");
  ASSERT_EQ(sites.size(), 1u);
  // The two standing floors are at heights 1 and 2, and the marker goes one above them, at 3.
  EXPECT_EQ(sites[0]->position(), engine::Vec3(12, 3, 12));
  EXPECT_TRUE(city().PoliceStations.empty());
  AdvanceClock(601s);
  Frames(1);
  EXPECT_EQ(city().Structures[0]->KatSayisi, 3);
  // The object found before the job ended is still in use: the new floor becomes its third child
  // and the building is not replaced.
  EXPECT_EQ(house->children().size(), 3u);
}

TEST_F(GameStart, PendingStructureWithoutItsJobGetsOneThatEndsNow) {
  Player p(32, 32, "");
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{4}, std::vector<int>{4}, 0.f,
                                                     ResourceType::Power, 100, 0, 0, true));
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), WriteSaveText(p)));
  StartCity();
  // The job made up for this structure ends at the moment of loading, so the clock has to move
  // past that before a frame completes it.
  AdvanceClock(std::chrono::seconds(1));
  Frames(1);
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_FALSE(city().Structures[0]->construction);
  EXPECT_EQ(city().Power, 100);
}

// Unusable save files: one log line, the file kept under a new name, a new city.
TEST_F(GameStart, UnusableSaveFilesAreKeptAndANewCityStarts) {
  Player good(32, 32, "");
  good.Structures.push_back(std::make_shared<Structure>(std::vector<int>{5}, std::vector<int>{0},
                                                        90.f, ResourceType::Road, -1, 0, 0, false));
  const std::string valid = WriteSaveText(good);
  // Changes only the first match. The text must be present: otherwise find returns npos and
  // replace throws. A city with a single road keeps the matches unambiguous.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = valid;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"not json", "PlayerData"},
      {"wrong type", replace("\"Money\":15000", "\"Money\":\"lots\"")},
      {"missing key", replace(",\"Bank\":false", "")},
      {"cell off the map", replace("\"xPositions\":[5]", "\"xPositions\":[40]")},
      {"unequal cell lists", replace("\"zPositions\":[0]", "\"zPositions\":[0,1]")},
      {"unknown kind", replace("\"Tur\":0", "\"Tur\":12")},
      {"unknown variant", replace("\"Index\":0", "\"Index\":9")},
      // Found by fuzzing: a house of 4 x 1e9 homes overflowed the economy's sums.
      {"homes beyond 32 bits",
       [&] {
         // Makes the road a house of 1000000000 homes with three extra floors. The base and the
         // floors give 4 x 1000000000, beyond the int limit of 2147483647. The 20 and 13 below are
         // the lengths of the texts being replaced.
         std::string s = replace("\"Tur\":0", "\"Tur\":1");
         s.replace(s.find("\"resourceAmmount\":-1"), 20, "\"resourceAmmount\":1000000000");
         return s.replace(s.find("\"KatSayisi\":0"), 13, "\"KatSayisi\":3");
       }()},
      {"amount beyond any catalogue", replace("\"resourceAmmount\":-1", "\"resourceAmmount\":10001")},
      {"floors beyond any building", replace("\"KatSayisi\":0", "\"KatSayisi\":101")},
      {"citizens beyond the totals", replace("\"Population\":0", "\"Population\":2000000000")},
      {"money at the limit", replace("\"Money\":15000", "\"Money\":2147483647")},
      {"homes at the limit", replace("\"Capacity\":0", "\"Capacity\":2147483647")},
      // Found by fuzzing: the daily countdown went below the smallest int.
      {"days left at the limit", replace("\"DaysLeft\":5", "\"DaysLeft\":-2147483648")},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // Each case needs its own directory, engine and statics. The framework runs this pair once per
    // test, so the loop calls it by hand; the outer calls still match up.
    TearDown();
    SetUp();
    ASSERT_TRUE(engine::WriteFileAtomically(savePath(), text));
    StartCity();
    EXPECT_EQ(city().Structures.size(), 1u);
    EXPECT_EQ(city().Money, 15000);
    // Most of the damaged texts also hold one road and 15000, so the two checks above cannot tell
    // a restored city from a new one. The missing save file and the kept copy prove the refusal.
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    int kept = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir_))
      if (f.path().filename().string().rfind("PlayerData.unusable-", 0) == 0) {
        ++kept;
        // The kept file must hold the refused text byte for byte.
        EXPECT_EQ(engine::ReadFile(f.path()).value_or(""), text);
      }
    EXPECT_EQ(kept, 1);
  }
}

TEST_F(GameStart, UnusablePropsAreSkippedAndTheRestOfTheCityKept) {
  Player p(32, 32, "");
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{5}, std::vector<int>{0}, 90.f,
                                                     ResourceType::Road, -1, 0, 0, false));
  // The map ends at cell 32, so x = 50 is off it, and index 99 is beyond the five prop kinds. The
  // first and last entries survive in their order.
  p.PropsList = {{1, 1, 0}, {50, 1, 0}, {2, 2, 99}, {3, 3, 3}};
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), WriteSaveText(p)));
  StartCity();
  ASSERT_EQ(city().PropsList.size(), 2u);
  EXPECT_EQ(city().PropsList[1].index, 3);
  EXPECT_TRUE(std::filesystem::exists(savePath()));
}

TEST_F(GameStart, ResetDeletesTheFileAndTheNextStartIsANewCity) {
  StartCity();
  LayRoad(6, 0);
  ASSERT_TRUE(std::filesystem::exists(savePath()));
  // The builder assigns world_ anew, because the old one refers to objects of the scene that the
  // switch removes.
  engine_->scenes().Register(kGameScene, {"City", {}, [this](engine::Engine&) {
                                            world_ = WireCityWorld(*engine_, content_);
                                          }});
  DataManager::ResetGame(*engine_);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  DataManager::Save();  // nothing left to write the old city back
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  Frames(2);  // the switch, then the new scene's opening
  ASSERT_TRUE(DataManager::PLAYER);
  EXPECT_EQ(city().Structures.size(), 1u);
  EXPECT_EQ(city().Money, 15000);
}

// Runs one piece of work in the update pass, where a button handler or the election would.
class DuringUpdate : public engine::Component {
 public:
  std::function<void()> work;
  void Update() override {
    // Empties the member before running the work, so it runs in one update only and may even set
    // new work for the next.
    if (work) std::exchange(work, nullptr)();
  }
};

TEST_F(GameStart, AResetMidFrameLeavesTheRecordToTheRestOfTheFrameAndNothingWritesItBack) {
  using namespace std::chrono_literals;
  StartCity();
  ClearProps();
  LayRoad(6, 0);
  ASSERT_TRUE(std::filesystem::exists(savePath()));
  engine_->scenes().Register(kMainMenuScene, {"Menu", {}, {}});
  // The creation order is the point here: the reset first, then the house's marker, then the late
  // save, all within one frame.
  auto& reset = engine_->scene().Create("Reset").AddComponent<DuringUpdate>();
  Order(1, 0, 0, 6, 1);  // its countdown updates after the reset, in the same frame
  auto& later = engine_->scene().Create("Later").AddComponent<DuringUpdate>();
  // The house takes 20 s, so its job is overdue in the frame of the reset.
  AdvanceClock(21s);
  reset.work = [this] { DataManager::ResetGame(*engine_); };
  // This save comes after the reset in the same frame and must not bring the deleted file back.
  later.work = [] { DataManager::Save(); };
  Frames(1);
  EXPECT_EQ(PlayedEffects().back(), 2);  // the overdue job completed on the old record
  EXPECT_EQ(engine_->scenes().activeScene(), kMainMenuScene);
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  DataManager::Save();  // quitting from the menu
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

// A data directory so deep that the save file's name fits the system's path limit but its
// set-aside name does not: the rename fails as it would on a read-only or full medium.
std::filesystem::path DirTooDeepForTheSetAsideName(const std::filesystem::path& base) {
  // Linux allows 4096 bytes for a path, including the terminating null.
  constexpr std::size_t kPathMax = 4095;
  // The set-aside name adds 36 characters, so the directory path is 4095 - 36 + 4 = 4063 long.
  // With /PlayerData.json it reaches 4079 and fits; with the set-aside name it reaches 4099 and
  // does not.
  const std::size_t wanted =
      kPathMax - std::string("/PlayerData.unusable-1773478800.json").size() + 4;
  std::filesystem::path dir = base;
  while (dir.string().size() < wanted) {
    // The 1 accounts for the separator that the append adds.
    const std::size_t left = wanted - dir.string().size() - 1;
    // One part of a path may hold 255 bytes on common file systems, so the length is built up from
    // parts of at most 200.
    dir /= std::string(std::min<std::size_t>(left, 200), 'd');
  }
  std::filesystem::create_directories(dir);
  return dir;
}

TEST_F(GameStart, AnUnusableFileThatCannotBeSetAsideIsNeitherOverwrittenNorDeleted) {
  const std::filesystem::path dir = DirTooDeepForTheSetAsideName(dir_);
  const std::filesystem::path file = dir / "PlayerData.json";
  ASSERT_TRUE(engine::WriteFileAtomically(file, "{\"Structures\":[1"));
  // SetUp has already made an engine on the scratch directory; this replaces it before the city
  // starts.
  MakeEngine(dir);
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  StartCity();
  engine::log::SetCapture(nullptr);
  EXPECT_EQ(city().Structures.size(), 1u);  // a new city runs
  EXPECT_THAT(lines, Contains(AllOf(HasSubstr("cannot be moved"), HasSubstr("not saved"))));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("kept as"))));
  ClearProps();
  LayRoad(6, 0);        // a change writes the city ...
  DataManager::Save();  // ... and so does quitting
  EXPECT_EQ(engine::ReadFile(file), "{\"Structures\":[1");
  DataManager::ResetGame(*engine_);
  // A reset normally deletes the save file, but the player's only copy of an unreadable city has
  // to stay.
  EXPECT_EQ(engine::ReadFile(file), "{\"Structures\":[1");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  // The save file is the only entry, so no temporary file or partial copy was left behind.
  EXPECT_EQ(entries, 1u);
}

TEST_F(GameStart, ASetAsideNameAlreadyTakenIsNotOverwritten) {
  const auto taken = dir_ / "PlayerData.unusable-1773478800.json";  // the fake clock's second
  ASSERT_TRUE(engine::WriteFileAtomically(taken, "earlier"));
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), "later"));
  StartCity();
  EXPECT_EQ(engine::ReadFile(taken), "earlier");
  // The plain name ends in the clock's second; when it is taken, a number starting at 2 is added.
  EXPECT_EQ(engine::ReadFile(dir_ / "PlayerData.unusable-1773478800-2.json"), "later");
  ClearProps();
  LayRoad(6, 0);
  EXPECT_TRUE(std::filesystem::exists(savePath()));  // saving goes on as usual
}

// A city with a house at (2, 2) ordered at `start_` for ten minutes, its dates written in the
// form of `region`.
std::string HouseCityWrittenIn(const char* region, std::chrono::system_clock::time_point start) {
  using namespace std::chrono_literals;
  Player p(32, 32, "");
  p.Structures.push_back(std::make_shared<Structure>(std::vector<int>{2}, std::vector<int>{2}, 0.f,
                                                     ResourceType::Capacity, 10, 0, 0, true));
  // Returns null and changes nothing when the region is not installed. The empty text tells the
  // caller to skip.
  if (!std::setlocale(LC_TIME, region)) return {};
  // The job turns its times into text here, under the region just set, so the locale is switched
  // around this line alone.
  p.Constructions.emplace_back(2, 2, 1, 0, 0, start, start + 600s);
  std::setlocale(LC_TIME, "C");
  return WriteSaveText(p);
}

TEST_F(GameStart, AJobDatedUnderAnotherRegionKeepsItsTimes) {
  using namespace std::chrono_literals;
  const std::string text = HouseCityWrittenIn("de_DE.UTF-8", start_);
  if (text.empty()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), text));
  ASSERT_TRUE(std::setlocale(LC_TIME, "en_US.UTF-8"));  // the player moved on
  StartCity();
  // The locale belongs to the whole process, so it is put back before an ASSERT below can leave
  // the test.
  std::setlocale(LC_TIME, "C");
  auto sites = ObjectsNamed("site");
  ASSERT_EQ(sites.size(), 1u);
  const auto* timer = sites[0]->GetComponent<ConstructionTimer>();
  ASSERT_NE(timer, nullptr);
  // The start time is a whole second, so a date text without fractions can give it back exactly.
  EXPECT_EQ(timer->startTime, start_);
  EXPECT_EQ(timer->endingTime, start_ + 600s);
}

TEST_F(GameStart, AJobWithADateNoFormReadsKeepsTheCityAndFinishesNow) {
  std::string text = HouseCityWrittenIn("C", start_);
  // Formatted under the same "C" locale as the saved job, so that find meets the very text in the
  // file.
  const std::string finish = engine::FormatDateTime(start_ + std::chrono::seconds(600));
  text.replace(text.find(finish), finish.size(), "le 14 mars, bientôt");
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), text));
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  StartCity();
  engine::log::SetCapture(nullptr);
  EXPECT_TRUE(std::filesystem::exists(savePath()));  // not set aside
  // Exactly one line is expected for the bad finish date; the start date still parses.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("does not parse") != l.npos; }),
            1);
  // An unreadable finish date counts as the time of loading, so one second more puts the job past
  // its end.
  AdvanceClock(std::chrono::seconds(1));
  Frames(1);
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_FALSE(city().Structures[0]->construction);
  EXPECT_EQ(city().Capacity, 10);
}

TEST_F(GameStart, AStoredPlayerIdThatIsNotUtf8IsNotCopiedAndTheCitySaves) {
  engine_->settings().Set("ServerURL", "http://127.0.0.1:1");  // the new request goes nowhere
  engine_->settings().Set("PlayerID", "4711\xff");  // as an older build stored a raw answer
  StartCity();
  EXPECT_EQ(city().PlayerID, "");
  ClearProps();
  ASSERT_NO_THROW(LayRoad(6, 0));
  // SaveText gives an empty string for a missing file, which does not parse either, so this also
  // shows that the road was saved.
  EXPECT_FALSE(nlohmann::json::parse(SaveText(), nullptr, false).is_discarded());
}

}  // namespace
}  // namespace game::testing
