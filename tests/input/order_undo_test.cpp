// Undo of a confirmed order: the whole price back within 10 seconds, the site, its job and
// record gone and the cells free; refused after, once finished, or with nothing to undo.
#include <gtest/gtest.h>

#include "city/city_fixture.h"
#include "city/save_file.h"
#include "input/order_undo.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

class OrderUndoTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    calendarRuns_ = false;  // the file is compared with the record
    content_.catalogue.classes[2].Leveller[0].LengthSeconds = 5;  // an office done in 5 s
    StartCity();
    ClearProps();
  }
  OrderUndo& undo() { return *world_.orderUndo; }
  int RefusalsHeard() const {
    const auto played = PlayedEffects();
    return int(std::count(played.begin(), played.end(), 6));
  }
};

TEST_F(OrderUndoTest, WithinTenSecondsTheSiteGoesWithItsWholePrice) {
  RunScript("build 1 0 4 0\n");  // a house beside the first road
  ASSERT_EQ(city().Money, 15000 - 1001);
  const std::size_t structures = city().Structures.size();
  AdvanceClock(9s);
  Frames(1);
  EXPECT_NEAR(DumpNow()["undo"]["SecondsLeft"].get<double>(), 1, 0.05);

  RunScript("undo\n");
  EXPECT_EQ(city().Money, 15000);  // all of it, not a demolition's quarter
  EXPECT_EQ(city().Structures.size(), structures - 1);
  EXPECT_TRUE(city().Constructions.empty());
  EXPECT_EQ(TileAt(4, 0).cellType, CellType::Empty);
  EXPECT_TRUE(ObjectsNamed("site").empty());
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
  EXPECT_EQ(undo().SecondsLeft(), 0);
  EXPECT_EQ(RefusalsHeard(), 0);
}

TEST_F(OrderUndoTest, RefusedAfterTenSecondsOnceFinishedOrWithNothingToUndo) {
  struct Case {
    const char* what;
    std::chrono::seconds after;
    const char* order;
  };
  for (const Case& c : {Case{"nothing ordered", 0s, ""},
                        Case{"ten seconds passed", 10s, "build 1 0 6 0\n"},
                        Case{"the office is finished", 6s, "build 2 0 6 0\n"}}) {
    SCOPED_TRACE(c.what);
    RunScript(c.order);
    AdvanceClock(c.after);
    Frames(2);  // a job due completes
    const int money = city().Money, refusals = RefusalsHeard();
    const std::size_t structures = city().Structures.size();
    RunScript("undo\n");
    EXPECT_EQ(city().Money, money);
    EXPECT_EQ(city().Structures.size(), structures);
    EXPECT_EQ(RefusalsHeard(), refusals + 1);
    if (*c.order) RunScript("demolish 6 0\n");
  }
}

TEST_F(OrderUndoTest, AnUndoneRoadPutsItsNeighboursPiecesBack) {
  RunScript("road 10 5\n");  // a lone straight piece
  AdvanceClock(20s);
  const StructurePtr lone = city().GetStructureFromPosition({10, 5});
  const int piece = lone->Index, yaw = lone->y_rotation;
  RunScript("road 11 5\nroad 12 5\n");  // the lone piece became a dead end
  ASSERT_NE(city().GetStructureFromPosition({10, 5})->Index, piece);
  const int money = city().Money;

  RunScript("undo\nundo\n");  // the newest first, then the one before
  EXPECT_EQ(city().Money, money + 2 * 25);
  EXPECT_EQ(TileAt(11, 5).cellType, CellType::Empty);
  EXPECT_EQ(TileAt(12, 5).cellType, CellType::Empty);
  const StructurePtr back = city().GetStructureFromPosition({10, 5});
  EXPECT_EQ(std::pair(back->Index, back->y_rotation), std::pair(piece, yaw));
  RunScript("undo\n");  // the lone road is 20 s old
  EXPECT_EQ(city().GetStructureFromPosition({10, 5}), back);
  EXPECT_EQ(SaveText(), WriteSaveText(city()));
}

}  // namespace
}  // namespace game::testing
