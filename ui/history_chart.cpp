// The budget panel's history charts.
#include "ui/history_chart.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/platform/number_format.h"
#include "engine/scene/scene_object.h"
#include "input/panels/widget_kit.h"
#include "sim/time_manager.h"
#include "ui/number_texts.h"

namespace game {

namespace {

using namespace widget_kit;
using engine::Color;
using engine::Vec2;

// Turns the samples kept by CityHistory into one chart: pure functions pick a figure, its range
// and its wording, and HistoryChart draws them into a sprite. BuildHistoryChart lays out the
// widgets and sets the series; after that, Update calls Redraw whenever CityHistory::Version
// differs from the version last drawn. Range, labels and curve all read figures through
// SeriesValue, so they share one unit.
constexpr float kTitleFont = 17, kAxisFont = 14;
constexpr float kTitleRow = 22, kAxisRow = 18, kAxisWidth = 76;
constexpr int kSpriteScale = 2;  // the plot's sprite has twice its drawn size: smooth lines
// The smallest span of money shown, so a flat balance is a flat line, not noise.
constexpr double kMinMoneySpan = 100;

}  // namespace

// Happiness is kept as a fraction and leaves here in percent, so 0.5 becomes 50.
double SeriesValue(HistorySeries series, const HistorySample& s) {
  switch (series) {
    case HistorySeries::Money:
      return s.Money;
    case HistorySeries::Happiness:
      return double(s.Happiness) * 100;
    case HistorySeries::Population:
      break;
  }
  return s.Population;
}

// Redraw divides by hi - lo, so each branch has to keep hi above lo, also for an empty or constant
// history.
ChartRange RangeOf(HistorySeries series, const std::deque<HistorySample>& samples) {
  if (series == HistorySeries::Happiness) {
    double hi = 100;  // happiness may pass 1 for a tick (more citizens than homes)
    for (const HistorySample& s : samples) hi = std::max(hi, SeriesValue(series, s));
    // Rounded up to a whole percent: a peak of 103.4 ends the axis at 104, with the curve still
    // inside it.
    return {0, std::ceil(hi)};
  }
  // Both ends start at the first sample, not at 0, so a balance far from zero still gets a close
  // range.
  double lo = samples.empty() ? 0 : SeriesValue(series, samples.front()), hi = lo;
  for (const HistorySample& s : samples) {
    lo = std::min(lo, SeriesValue(series, s));
    hi = std::max(hi, SeriesValue(series, s));
  }
  // A constant population of 40 gives 0 to 41, and an empty history 0 to 1.
  if (series == HistorySeries::Population) return {std::min(lo, 0.0), std::max(hi, lo + 1)};
  if (hi - lo < kMinMoneySpan) {
    // Balances from 1000 to 1030 centre on 1015 and show 965 to 1065; no samples give -50 to 50.
    const double middle = std::round((lo + hi) / 2);
    lo = middle - kMinMoneySpan / 2;
    hi = middle + kMinMoneySpan / 2;
  }
  return {lo, hi};
}

std::string SeriesText(HistorySeries series, double value) {
  switch (series) {
    case HistorySeries::Money:
      return Grouped(value) + "$";
    case HistorySeries::Happiness:
      return Fixed1(value) + "%";
    case HistorySeries::Population:
      break;
  }
  return engine::FormatWhole(std::llround(value));
}

std::string SpanText(std::size_t count) {
  // Also keeps the unsigned count - 1 below from wrapping at zero. The span counts the gaps
  // between samples: 13 samples make 12 gaps.
  if (count < 2) return "";
  const double days = double(count - 1) * CityHistory::kSampleSeconds / TimeManager::DayLength;
  return Fixed1(days) + (days == 1 ? " day ago" : " days ago");
}

void HistoryChart::Update() {
  // drawn_ starts at the largest 64-bit value, so the first Update draws even an empty history,
  // unless Version holds that very value.
  if (drawn_ != CityHistory::Version) Redraw();
}

void HistoryChart::Redraw() {
  drawn_ = CityHistory::Version;
  const auto& samples = CityHistory::Samples;
  const ChartRange range = RangeOf(series, samples);
  if (value)
    value->text = samples.empty() ? "-" : SeriesText(series, SeriesValue(series, samples.back()));
  if (top) top->text = SeriesText(series, range.hi);
  if (bottom) bottom->text = SeriesText(series, range.lo);
  if (span) span->text = samples.size() < 2 ? "Every 5 s a new point" : SpanText(samples.size());
  // The labels above are refreshed even when there is no plot image.
  if (!plot) return;

  const Vec2 size = plot->rect().sizeDelta * float(kSpriteScale);
  // Made at the first redraw and reused afterwards, so the plot's size must be settled by then.
  if (!sprite_) sprite_ = std::make_shared<engine::Sprite>(int(size.x), int(size.y));
  engine::Sprite& s = *sprite_;
  // The reused sprite still holds the last curve, which would show through the translucent
  // background.
  s.Clear({0, 0, 0, 0});
  s.FillRoundedRect({0, 0}, size, 8, {0, 0, 0, 0.28f});
  const float pad = 6;  // the curve never touches the edge
  const float left = pad, right = size.x - pad, high = pad, low = size.y - pad;
  for (float f : {0.f, 0.5f, 1.f})  // the top, the middle and the bottom of the range
    s.Line({left, high + (low - high) * f}, {right, high + (low - high) * f}, 1.5f,
           {1, 1, 1, f == 0.5f ? 0.08f : 0.16f});
  // Sprite y grows downward, so the range's lo lands at the foot: 1000 in a range of 965 to 1065
  // gives v = 0.35. A lone sample sits at the right edge, which also avoids dividing zero by zero.
  const auto point = [&](std::size_t i) {
    const double t = samples.size() < 2 ? 1 : double(i) / double(samples.size() - 1);
    const double v = (SeriesValue(series, samples[i]) - range.lo) / (range.hi - range.lo);
    return Vec2(left + float(t) * (right - left), low - float(v) * (low - high));
  };
  // Starts at the second sample, so a single one shows just the dot below.
  for (std::size_t i = 1; i < samples.size(); ++i)
    s.Line(point(i - 1), point(i), 2.5f * kSpriteScale, lineColor);
  if (!samples.empty()) s.FillCircle(point(samples.size() - 1), 3.5f * kSpriteScale, lineColor);
  plot->sprite = sprite_;
}

HistoryChart& BuildHistoryChart(engine::Engine& e, engine::SceneObject& parent,
                                const std::string& title, HistorySeries series, Color lineColor,
                                Vec2 at, Vec2 size) {
  engine::SceneObject& root = Placed(e, "Chart " + title, &parent, {0, 1}, at, size);
  auto& chart = root.AddComponent<HistoryChart>();
  chart.series = series;
  chart.lineColor = lineColor;
  const auto text = [&](const char* name, const std::string& content, float font, Vec2 p, Vec2 sz,
                        engine::HAlign align, Color color) {
    engine::Text& t = AddText(e, root, name, content, font, {0, 1}, p, sz, align);
    t.color = color;
    return engine::Handle<engine::Text>(t.object().handle(), &t);
  };
  text("Title", title, kTitleFont, {0, 0}, {size.x / 2, kTitleRow}, engine::HAlign::Left, kMuted);
  chart.value = text("Value", "", kTitleFont, {size.x / 2, 0}, {size.x / 2, kTitleRow},
                     engine::HAlign::Right, lineColor);
  chart.value->bold = true;
  // Offsets count up from the top-left corner, hence the negative plotTop. A height of 120 leaves
  // 120 - 22 - 2 - 18 - 2 = 76 for the plot.
  const float plotTop = -(kTitleRow + 2), plotHeight = size.y - kTitleRow - 2 - kAxisRow - 2;
  const Vec2 plotSize{size.x - kAxisWidth, plotHeight};
  chart.top = text("Top", "", kAxisFont, {0, plotTop}, {kAxisWidth - 8, kAxisRow},
                   engine::HAlign::Right, kMuted);
  // One axis row above the plot's foot, so the label's lower edge meets it.
  chart.bottom = text("Bottom", "", kAxisFont, {0, plotTop - plotHeight + kAxisRow},
                      {kAxisWidth - 8, kAxisRow}, engine::HAlign::Right, kMuted);
  auto& image = Placed(e, "Plot", &root, {0, 1}, {kAxisWidth, plotTop}, plotSize)
                    .AddComponent<engine::Image>();
  image.raycastTarget = false;
  chart.plot = {image.object().handle(), &image};
  const float axisY = plotTop - plotHeight - 2;
  chart.span = text("Span", "", kAxisFont, {kAxisWidth, axisY}, {plotSize.x * 0.7f, kAxisRow},
                    engine::HAlign::Left, kMuted);
  text("Now", "now", kAxisFont, {size.x - 60, axisY}, {60, kAxisRow}, engine::HAlign::Right,
       kMuted);
  return chart;
}

}  // namespace game
