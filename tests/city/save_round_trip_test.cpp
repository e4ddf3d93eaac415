// A whole city written, restored and written again gives the same bytes.
#include <gtest/gtest.h>

#include "construction/construction_manager.h"
#include "city/city_fixture.h"
#include "city/save_file.h"
#include "engine/platform/files.h"
#include "scenes/full_city.h"

namespace game::testing {
namespace {

class SaveRoundTrip : public CityTest {
 protected:
  // Set in the constructor because GoogleTest runs it before SetUp, so the flag is in place for
  // the whole test.
  SaveRoundTrip() { calendarRuns_ = false; }
};

TEST_F(SaveRoundTrip, FullCityWithFloorsAndPendingJobsRestoresToTheSameBytes) {
  Player city = FullCity(start_ + std::chrono::hours(1));
  city.Structures.back()->katYukseltme = true;  // a floor being added too
  // This job ends two hours after start_. The count checked after the restore includes it, so no
  // pending job may be finished or dropped while loading.
  city.Constructions.emplace_back(31, 31, 2, 1, 0, start_, start_ + std::chrono::hours(2), 0);
  const std::string written = WriteSaveText(city);
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), written));
  StartCity();
  EXPECT_EQ(this->city().Constructions.size(), std::size_t(kFullCityPendingJobs + 1));
  EXPECT_EQ(WriteSaveText(this->city()), written);
  // The byte comparison covers the records; this loop checks that the tiles were rebuilt from
  // them, over the full map.
  for (int x = 0; x < 32; ++x)
    for (int z = 0; z < 32; ++z) ASSERT_NE(TileAt(x, z).cellType, CellType::Empty) << x << "," << z;
}

TEST_F(SaveRoundTrip, PropsAndEditsSurviveARestart) {
  StartCity();
  LayRoad(6, 0);
  Order(1, 0, 0, 6, 1);
  const std::string written = SaveText();
  ASSERT_FALSE(city().PropsList.empty());
  // Stands in for quitting and starting the game again. The text is kept in a string and written
  // back after SetUp but before StartCity, which restores the city from that file.
  TearDown();
  CityTest::SetUp();
  ASSERT_TRUE(engine::WriteFileAtomically(savePath(), written));
  StartCity();
  EXPECT_EQ(WriteSaveText(city()), written);
  for (const Props& p : city().PropsList) EXPECT_EQ(TileAt(p.x, p.z).cellType, CellType::Props);
}

}  // namespace
}  // namespace game::testing
