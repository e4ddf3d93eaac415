// The election forecast's marker and panel.
#include "ui/forecast_panel.h"

#include <fmt/format.h>

#include <string>

#include "content/control_icons.h"
#include "content/overlay_markers.h"
#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/number_format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "input/input_manager.h"
#include "input/panels/widget_kit.h"
#include "sim/election_manager.h"
#include "sim/elections_panel.h"
#include "ui/camera_focus.h"
#include "ui/hud.h"
#include "ui/switch_setting.h"

namespace game {

namespace {

using namespace widget_kit;
using engine::SceneObject;
namespace style = content::ui_style;

// BuildForecastPanel creates the marker and the panel and stores their handles in a ForecastPanel
// on a root object of its own, so the component keeps updating while the panel is inactive. Each
// Update follows the marker setting, handles Escape and then calls Refresh. Refresh takes a new
// forecast every time for the marker, but fills the panel and gathers the happiness pulls only
// while the panel is shown.
constexpr engine::Vec2 kPanelSize{440, 380};
constexpr float kInnerWidth = 400;
constexpr float kTextSize = 18;

std::string Percent(float share) { return VoteShareText(share) + "%"; }
// Takes a fraction and drops the decimals: 0.534 gives "53%".
std::string WholePercent(float share) { return engine::FormatNumber(share * 100, 0) + "%"; }

// Lists the term's slots in order: "?" for samples that are missing, then the known shares, then
// "-" for those still to come. With five slots, one missing and samples of 0.5 and 0.6, the line
// reads "Samples:  ?  50%  60%  -  -".
std::string SamplesText(const ElectionForecast& f) {
  std::string out = "Samples:";
  for (int i = 0; i < f.missingSamples; ++i) out += "  ?";
  for (float s : f.samples) out += "  " + WholePercent(s);
  // A term has one sample more than ElectionEveryXday.
  const int slots = ElectionManager::ElectionEveryXday + 1;
  for (int i = f.missingSamples + int(f.samples.size()); i < slots; ++i) out += "  -";
  return out;
}

// The top-left pivot makes y the distance of the line's top edge from the top of the panel, so the
// rows below can be spaced by plain subtraction.
engine::Text& Line(engine::Engine& e, SceneObject& panel, const char* name, float y, float size,
                   bool bold = false) {
  engine::Text& t =
      AddText(e, panel, name, "", size, {0, 1}, {20, y}, {kInnerWidth, 28}, engine::HAlign::Left);
  t.rect().pivot = {0, 1};
  t.bold = bold;
  return t;
}

template <class T>
engine::Handle<T> HandleOf(T& c) {
  return {c.object().handle(), &c};
}

}  // namespace

bool ForecastPanel::markerOn() const {
  return SwitchSetting(engine().settings(), kMarkerKey, true);
}

// The window is activated before Refresh because Refresh returns early while the panel is hidden;
// the other way round, the panel would open with old or empty texts.
bool ForecastPanel::Open() {
  if (!markerOn()) return false;
  if (SceneObject* w = window.get()) w->SetActive(true);
  Refresh();
  return true;
}

void ForecastPanel::Close() {
  if (SceneObject* w = window.get()) w->SetActive(false);
}

// The cast gives both arms of the conditional the type void.
void ForecastPanel::Toggle() { shown() ? Close() : (void)Open(); }

bool ForecastPanel::shown() const {
  const SceneObject* w = window.get();
  return w && w->activeSelf();
}

// Uses the pulls of the last Refresh made while open, so the row matches what the player sees.
// Fails for a row past the list, a pull without an example building, or a missing input manager.
bool ForecastPanel::ShowPull(std::size_t row) {
  if (row >= pulls_.size() || !pulls_[row].example || !input) return false;
  LookAtBuilding(*input, *pulls_[row].example);
  return true;
}

void ForecastPanel::Update() {
  const bool on = markerOn();
  if (SceneObject* m = marker.get(); m && m->activeSelf() != on) m->SetActive(on);
  engine::Input& in = engine().input();
  // Using up the key press keeps one Escape from closing the panel and opening the pause menu as
  // well.
  if (shown() && in.keyEscape() && !in.escapeUsed()) {  // before the pause menu takes it
    in.UseEscape();
    Close();
  }
  // Without its marker the panel would have no button to toggle it, and Open refuses in that
  // state, so the two go away together.
  if (!on && shown()) Close();
  Refresh();
}

void ForecastPanel::Refresh() {
  forecast_ = ForecastElection();
  const ElectionForecast& f = forecast_;
  // markerShown_ starts empty, which differs from any share, so the first pass writes the text.
  // The fractions are compared, not the texts: going from 0.531 to 0.534 writes "53%" again.
  if (engine::Text* text = markerShare.get(); text && f.share != markerShown_) {
    text->text = WholePercent(f.share);
    markerShown_ = f.share;
  }
  if (!shown()) return;
  pulls_ = TopHappinessPulls(kPullRows);  // a walk over the city: only while it is read
  if (share) share->text = Percent(f.share);
  if (verdict) verdict->text = f.winning() ? "winning (50% wins)" : "losing (50% wins)";
  if (shareFill) {
    shareFill->fillAmount = f.share;
    shareFill->color = f.winning() ? content::kOverlayServed : content::kOverlayUnserved;
  }
  if (samples) samples->text = SamplesText(f);
  if (days)
    days->text = fmt::format("{} days left, counted after {} more sample{}", f.daysLeft,
                             f.samplesToGo, f.samplesToGo == 1 ? "" : "s");
  if (projection)
    projection->text = fmt::format("If today's {} holds: {} at the vote", WholePercent(f.today),
                                   Percent(f.projected));
  // When there are fewer pulls than rows, the spare rows are hidden, and the continue keeps pulls_
  // from being indexed past its end.
  for (std::size_t i = 0; i < kPullRows; ++i) {
    const bool used = i < pulls_.size();
    if (SceneObject* row = pullRows[i].get()) row->SetActive(used);
    if (!used) continue;
    if (pullTexts[i])
      pullTexts[i]->text =
          fmt::format("{}  -{}", PullText(pulls_[i].kind), Percent(pulls_[i].points));
    // A pull with no building to show keeps its text and loses only its button.
    if (engine::Button* b = pullButtons[i].get())
      b->object().SetActive(pulls_[i].example != nullptr);
  }
}

engine::Handle<ForecastPanel> BuildForecastPanel(engine::Engine& e, InputManager& input,
                                                 SceneObject& hud) {
  SceneObject& root = e.scene().Create("ElectionForecast");
  auto& forecast = root.AddComponent<ForecastPanel>();
  forecast.input = {input.object().handle(), &input};
  // The button callbacks keep this bare pointer, so the component has to live as long as the
  // marker and the panel do.
  ForecastPanel* fp = &forecast;

  // The marker: at the right edge under the overlay button.
  engine::Button& marker = AddButton(e, hud, "ForecastMarker", "", {1, 1}, {-16, -kHudRowTop - 288},
                                     {64, 64}, [fp] { fp->Toggle(); });
  marker.rect().pivot = {1, 1};
  marker.cornerRadius = 12;
  marker.color = {0.08f, 0.1f, 0.14f, 0.9f};
  SceneObject& icon = Placed(e, "BallotIcon", &marker.object(), {0.5f, 1}, {0, -3}, {38, 38});
  icon.GetComponent<engine::UiRect>()->pivot = {0.5f, 1};
  auto& ballot = icon.AddComponent<engine::Image>();
  ballot.sprite = content::BallotIcon();
  // The icon and the share text let presses through to the marker button under them.
  ballot.raycastTarget = false;
  engine::Text& markerShare =
      AddText(e, marker.object(), "ForecastShare", "", 16, {0.5f, 0}, {0, 2}, {64, 22});
  markerShare.rect().pivot = {0.5f, 0};
  markerShare.bold = true;
  markerShare.raycastTarget = false;
  forecast.marker = marker.object().handle();
  forecast.markerShare = HandleOf(markerShare);

  // The panel: left of the right-hand buttons, under the Demolish and Scores row.
  SceneObject& panel =
      Placed(e, "ForecastPanel", &hud, {1, 1}, {-180, -kHudRowTop - 140}, kPanelSize);
  panel.GetComponent<engine::UiRect>()->pivot = {1, 1};
  auto& face = panel.AddComponent<engine::Panel>();
  face.background = style::kPanel;
  face.border = style::kPanelRim;
  face.cornerRadius = 16;
  Line(e, panel, "ForecastTitle", -14, 22, true).text = "Election forecast";
  engine::Button& close =
      AddButton(e, panel, "ForecastClose", "", {1, 1}, {-10, -10}, {44, 44}, [fp] { fp->Close(); });
  close.rect().pivot = {1, 1};
  close.icon = content::CancelIcon();
  close.color = style::kNeutral;

  engine::Text& share = Line(e, panel, "ForecastShareValue", -48, 30, true);
  // Narrowed from the full line: it now ends at x = 150, and the verdict starts beside it at 156.
  share.rect().sizeDelta = {130, 36};
  engine::Text& verdict = AddText(e, panel, "ForecastVerdict", "", kTextSize, {0, 1}, {156, -54},
                                  {260, 28}, engine::HAlign::Left);
  verdict.rect().pivot = {0, 1};
  SceneObject& track = Placed(e, "ForecastTrack", &panel, {0, 1}, {20, -92}, {kInnerWidth, 14});
  track.GetComponent<engine::UiRect>()->pivot = {0, 1};
  auto& back = track.AddComponent<engine::Image>();
  back.color = style::kSliderTrack;
  back.cornerRadius = 6;
  // Centred on the track at the same width, so a fillAmount of 0.5 ends exactly at the half line.
  SceneObject& fill = Placed(e, "ForecastFill", &track, {0.5f, 0.5f}, {0, 0}, {kInnerWidth, 14});
  auto& shareFill = fill.AddComponent<engine::Image>();
  shareFill.fillMethod = engine::FillMethod::Horizontal;
  shareFill.cornerRadius = 6;
  // The winning line at one half, standing out above and below the track.
  SceneObject& line = Placed(e, "ForecastHalfLine", &track, {0.5f, 0.5f}, {0, 0}, {4, 26});
  line.AddComponent<engine::Image>().color = {1, 1, 1, 1};

  engine::Text& samples = Line(e, panel, "ForecastSamples", -118, kTextSize);
  engine::Text& days = Line(e, panel, "ForecastDays", -146, kTextSize);
  engine::Text& projection = Line(e, panel, "ForecastProjection", -174, kTextSize);
  engine::Text& heading = Line(e, panel, "ForecastPullsHeading", -210, kTextSize, true);
  heading.text = "What pulls happiness down most";
  heading.color = style::kMutedInk;
  // Rows start at -242, -286 and -330; the last is 40 tall and ends at -370, just inside the
  // panel's height of 380. More rows need a taller panel.
  for (std::size_t i = 0; i < ForecastPanel::kPullRows; ++i) {
    SceneObject& row = Placed(e, fmt::format("ForecastPull{}", i + 1), &panel, {0, 1},
                              {20, -242 - float(i) * 44}, {kInnerWidth, 40});
    row.GetComponent<engine::UiRect>()->pivot = {0, 1};
    engine::Text& text = AddText(e, row, "PullText", "", kTextSize, {0, 0.5f}, {0, 0}, {300, 40},
                                 engine::HAlign::Left);
    text.rect().pivot = {0, 0.5f};
    // The callback copies i, so each button keeps its own row. Text (300) and button (88) leave 12
    // of the row's 400 between them.
    engine::Button& show = AddButton(e, row, "PullShow", "Show", {1, 0.5f}, {0, 0}, {88, 38},
                                     [fp, i] { fp->ShowPull(i); });
    show.rect().pivot = {1, 0.5f};
    show.fontSize = 18;
    show.color = style::kPrimary;
    forecast.pullRows[i] = row.handle();
    forecast.pullTexts[i] = HandleOf(text);
    forecast.pullButtons[i] = HandleOf(show);
  }
  forecast.window = panel.handle();
  forecast.share = HandleOf(share);
  forecast.verdict = HandleOf(verdict);
  forecast.shareFill = HandleOf(shareFill);
  forecast.samples = HandleOf(samples);
  forecast.days = HandleOf(days);
  forecast.projection = HandleOf(projection);
  // Hidden only after every handle is stored; from here Open and Close switch it.
  panel.SetActive(false);
  return {root.handle(), &forecast};
}

}  // namespace game
