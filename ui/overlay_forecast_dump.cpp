// The map overlay's and the election forecast's part of the `dump FILE` view.
#include "ui/overlay_forecast_dump.h"

#include "ui/forecast_panel.h"
#include "ui/map_overlay.h"

namespace game {

void DumpOverlayAndForecast(nlohmann::ordered_json& out, const CityWorld& world) {
  using Json = nlohmann::ordered_json;
  const MapOverlay* overlay = world.mapOverlay.get();
  const OverlayKind shown = overlay ? overlay->shown() : OverlayKind::Off;
  out["overlay"] = OverlayName(shown);
  Json served = Json::array(), unserved = Json::array();
  if (overlay && shown != OverlayKind::Off)
    for (const auto& [s, coverage] : overlay->marked())
      (coverage == Coverage::Served ? served : unserved)
          .push_back(Json::array({s->anchorX(), s->anchorZ()}));
  out["overlayCells"] = {{"served", std::move(served)}, {"unserved", std::move(unserved)}};

  // Worked out now, so a dump right after a change reads the same as the panel next frame.
  const ElectionForecast f = ForecastElection();
  Json pulls = Json::array();
  for (const HappinessPull& p : TopHappinessPulls(ForecastPanel::kPullRows))
    pulls.push_back(
        {{"kind", PullName(p.kind)},
         {"points", p.points},
         {"cell", p.example ? Json::array({p.example->anchorX(), p.example->anchorZ()}) : Json()}});
  const ForecastPanel* panel = world.forecastPanel.get();
  out["forecast"] = {{"open", panel && panel->shown()},
                     {"share", f.share},
                     {"samples", f.samples},
                     {"missingSamples", f.missingSamples},
                     {"DaysLeft", f.daysLeft},
                     {"samplesToGo", f.samplesToGo},
                     {"today", f.today},
                     {"projected", f.projected},
                     {"pulls", std::move(pulls)}};
}

}  // namespace game
