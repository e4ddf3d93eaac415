// The budget panel's history charts: the range each figure spans, the axis texts in the
// regional format, and the curve drawn when the history changes.
#include "ui/history_chart.h"

#include <gtest/gtest.h>

#include "city/city_fixture.h"
#include "engine/scene/scene_object.h"
#include "sim/city_history.h"
#include "ui/money_panel_ui.h"

namespace game::testing {
namespace {

using S = HistorySeries;

std::deque<HistorySample> Samples(std::initializer_list<HistorySample> s) { return s; }

TEST(HistoryChartRange, EachFigureSpansARangeThatIsNeverEmpty) {
  const struct {
    const char* what;
    S series;
    std::deque<HistorySample> samples;
    double lo, hi;
  } cases[] = {
      {"population from 0 to its peak", S::Population, Samples({{5, 0, 0}, {48, 0, 0}, {40, 0, 0}}),
       0, 48},
      {"no citizens yet", S::Population, Samples({{0, 0, 0}}), 0, 1},
      {"no samples", S::Population, {}, 0, 1},
      {"money from its lowest to its highest", S::Money,
       Samples({{0, 3460, 0}, {0, -200, 0}, {0, 6256, 0}}), -200, 6256},
      {"flat money gets a span of 100", S::Money, Samples({{0, 15000, 0}, {0, 15010, 0}}), 14955,
       15055},
      {"happiness 0 to 100 %", S::Happiness, Samples({{0, 0, 0.5f}, {0, 0, 0.2f}}), 0, 100},
      {"happiness over 1 for a tick", S::Happiness, Samples({{0, 0, 1.17f}}), 0, 117},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ChartRange r = RangeOf(c.series, c.samples);
    EXPECT_DOUBLE_EQ(r.lo, c.lo);
    EXPECT_DOUBLE_EQ(r.hi, c.hi);
  }
}

TEST(HistoryChartRange, AxisTextsFollowTheBudgetPanelsForms) {
  EXPECT_EQ(SeriesText(S::Population, 48), "48");
  EXPECT_EQ(SeriesText(S::Money, -200), "-200$");
  EXPECT_EQ(SeriesText(S::Happiness, 88.89), "88.9%");
  EXPECT_EQ(SpanText(1), "");
  EXPECT_EQ(SpanText(21), "1.0 day ago");  // 20 ticks of 5 s: one day of 100 s
  EXPECT_EQ(SpanText(120), "6.0 days ago");
}

class HistoryCharts : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
  }
  std::vector<HistoryChart*> charts() {
    std::vector<HistoryChart*> out;
    engine_->scene().ForEachObject([&](engine::SceneObject& o) {
      if (auto* c = o.GetComponent<HistoryChart>()) out.push_back(c);
    });
    return out;
  }
};

TEST_F(HistoryCharts, TheBudgetPanelDrawsTheCurveOfEachFigure) {
  const auto all = charts();
  ASSERT_EQ(all.size(), 3u);
  CityHistory::Clear();
  Player city(32, 32, "");
  for (int i = 0; i < 11; ++i) {  // half a day, rising
    city.Population = i * 4;
    city.Money = 15000 - i * 100;
    CityHistory::Record(city, 0.1f * float(i % 10));
  }
  for (HistoryChart* chart : all) chart->Redraw();
  const HistoryChart& population = *all[0];
  ASSERT_EQ(population.series, S::Population);
  EXPECT_EQ(population.value->text, "40");
  EXPECT_EQ(population.top->text, "40");
  EXPECT_EQ(population.bottom->text, "0");
  EXPECT_EQ(population.span->text, "0.5 days ago");
  EXPECT_EQ(all[1]->top->text, "15000$");
  EXPECT_EQ(all[1]->bottom->text, "14000$");
  EXPECT_EQ(all[2]->value->text, "0.0%");

  // The population's last point sits at the plot's top-right corner, the first at its
  // bottom-left: the line's colour is there.
  const engine::Sprite& plot = *population.plot->sprite;
  const auto near = [&](int x, int y) {
    const engine::Color c = plot.Get(x, y);
    return std::abs(c.r - population.lineColor.r) < 0.1f &&
           std::abs(c.b - population.lineColor.b) < 0.1f && c.a > 0.9f;
  };
  EXPECT_TRUE(near(plot.width() - 7, 6));
  EXPECT_TRUE(near(6, plot.height() - 7));
  EXPECT_FALSE(near(6, 6));

  // A new sample redraws the chart on its next frame while the panel is shown.
  world_.moneyPanelUI->object().SetActive(true);
  city.Population = 60;
  CityHistory::Record(city, 0.5f);
  Frames(1);
  EXPECT_EQ(population.value->text, "60");
}

}  // namespace
}  // namespace game::testing
