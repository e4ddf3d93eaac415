// The map overlay and the election forecast in the city: placing a service shows its overlay
// until the placement ends, the overlay marks served and unserved buildings, and the forecast
// opens from its marker, follows its setting and moves the camera to a building.
#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "input/input_fixture.h"
#include "ui/forecast_panel.h"
#include "ui/map_overlay.h"

namespace game::testing {
namespace {

class Aids : public InputTest {
 protected:
  MapOverlay& overlay() { return *world_.mapOverlay; }
  ForecastPanel& forecast() { return *world_.forecastPanel; }
  int Markers() {
    int n = 0;
    for (const engine::SceneObject* c : overlay().object().children()) n += !c->destroying();
    return n;
  }
  bool PanelListed(const nlohmann::json& dump, const std::string& name) {
    for (const auto& p : dump["panels"])
      if (p == name) return true;
    return false;
  }
};

TEST_F(Aids, PlacingAFireStationShowsTheFireOverlayAndEndingItRestoresThePlayersPick) {
  RunScript("overlay power\n");
  EXPECT_EQ(DumpNow()["overlay"], "power");
  RunScript("select 5 0\n");
  EXPECT_EQ(DumpNow()["overlay"], "fire");
  RunScript("cancel\n");
  EXPECT_EQ(DumpNow()["overlay"], "power");

  // A pick made while placing holds over the placement's own overlay.
  RunScript("select 7 0\noverlay park\n");
  EXPECT_EQ(DumpNow()["overlay"], "park");
  RunScript("cancel\n");
  EXPECT_EQ(DumpNow()["overlay"], "park");

  // Switched off in the settings, a placement leaves the map as it is.
  engine_->settings().Set(MapOverlay::kFollowPlacingKey, "off");
  RunScript("overlay off\nselect 5 0\n");
  EXPECT_EQ(DumpNow()["overlay"], "off");
  RunScript("cancel\n");
}

TEST_F(Aids, TheOverlayMarksEachBuildingItSpeaksOfAndRedrawsWhenCoverageChanges) {
  Finished(1, 0, 0, 4, 1);
  Finished(1, 0, 0, 20, 20);
  Finished(2, 0, 0, 6, 1);
  RunScript("overlay fire\n");
  Frames(1);
  auto cells = DumpNow()["overlayCells"];
  EXPECT_EQ(cells["served"].size(), 0u);
  EXPECT_EQ(cells["unserved"].size(), 3u);
  EXPECT_EQ(Markers(), 6);  // a tile on each one-cell building and a badge over it

  Finished(5, 0, 0, 6, 2);  // range 6: the street, not the far house
  Frames(1);
  cells = DumpNow()["overlayCells"];
  EXPECT_EQ(cells["served"], nlohmann::json::parse("[[4, 1], [6, 1]]"));
  EXPECT_EQ(cells["unserved"], nlohmann::json::parse("[[20, 20]]"));
  RunScript("overlay health\n");
  Frames(1);
  EXPECT_EQ(DumpNow()["overlayCells"]["unserved"].size(), 2u);  // houses only
  RunScript("overlay off\n");
  Frames(2);
  EXPECT_EQ(Markers(), 0);
}

TEST_F(Aids, TheForecastOpensFromItsMarkerAndItsPullsMoveTheCamera) {
  const StructurePtr house = Finished(1, 0, 0, 20, 20);
  RunScript("forecast on\n");
  auto dump = DumpNow();
  EXPECT_TRUE(PanelListed(dump, "ForecastPanel"));
  EXPECT_TRUE(dump["forecast"]["open"]);
  EXPECT_EQ(dump["forecast"]["share"], 0);
  EXPECT_EQ(dump["forecast"]["DaysLeft"], 5);
  ASSERT_EQ(dump["forecast"]["pulls"].size(), 1u);  // nobody lives here yet
  EXPECT_EQ(dump["forecast"]["pulls"][0]["kind"], "NoCitizens");

  RunScript("forecast 1\n");
  const engine::Vec3 p = camera().position(), f = camera().forward();
  const engine::Vec3 looked = p + f * (-p.y / f.y);
  EXPECT_NEAR(looked.x, 40, 1e-3);
  EXPECT_NEAR(looked.z, 40, 1e-3);

  RunScript("forecast off\n");
  EXPECT_FALSE(PanelListed(DumpNow(), "ForecastPanel"));
  RunScript("forecast on\n");
  events().PressEscape();
  Frames(1);
  EXPECT_FALSE(forecast().shown());  // Esc closes it
  engine_->settings().Set(ForecastPanel::kMarkerKey, "off");
  Frames(1);
  EXPECT_FALSE(forecast().marker->activeSelf());
  RunScript("forecast on\n");
  EXPECT_FALSE(forecast().shown());
}

TEST_F(Aids, TheMarkerShowsEachNewShareOnTheNextFrame) {
  city().DaysLeft = 3;  // samples of this term missing: the count goes on from the saved share
  for (auto [saved, text] : {std::pair{0.4f, "40%"}, {0.4f, "40%"}, {0.62f, "62%"}, {0.f, "0%"}}) {
    city().OyOrani = saved;
    Frames(1);
    EXPECT_EQ(forecast().markerShare->text, text) << saved;
  }
}

}  // namespace
}  // namespace game::testing
