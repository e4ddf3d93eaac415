// A small line chart of one figure of the city's history (population, money or happiness)
// for the budget panel: its name and latest value, the curve, the range of the figure at the
// left and how far back the curve goes underneath. Redrawn only when the history changes.
#pragma once

#include <deque>
#include <string>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widgets.h"
#include "sim/city_history.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

enum class HistorySeries { Population, Money, Happiness };

// The figure of a sample as the chart plots it (happiness in percent).
double SeriesValue(HistorySeries series, const HistorySample& sample);
// The value range the chart spans for these samples: population from 0, happiness 0 to 100,
// money around what it held; never empty.
struct ChartRange {
  double lo = 0, hi = 1;
};
ChartRange RangeOf(HistorySeries series, const std::deque<HistorySample>& samples);
// A value as the axis and the title write it, in the regional format ("15,000$", "88.9%").
std::string SeriesText(HistorySeries series, double value);
// How far back the first of `count` samples lies ("2.5 days ago"); empty below two samples.
std::string SpanText(std::size_t count);

class HistoryChart : public engine::Component {
 public:
  HistorySeries series = HistorySeries::Population;
  engine::Color lineColor{1, 1, 1, 1};
  engine::Handle<engine::Image> plot;
  engine::Handle<engine::Text> value, top, bottom, span;

  void Update() override;  // redraws when CityHistory::Version moved on
  void Redraw();

 private:
  std::uint64_t drawn_ = ~std::uint64_t(0);
  engine::SpritePtr sprite_;
};

// A chart of `size` reference pixels with its top-left corner at `at` of the parent's
// top-left corner.
HistoryChart& BuildHistoryChart(engine::Engine& e, engine::SceneObject& parent,
                                const std::string& title, HistorySeries series,
                                engine::Color lineColor, engine::Vec2 at, engine::Vec2 size);

}  // namespace game
