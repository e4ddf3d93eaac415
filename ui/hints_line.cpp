// The first-minute hints: the steps read from the city, and the line that shows them.
#include "ui/hints_line.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "city/data_manager.h"
#include "content/control_icons.h"
#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "input/panels/widget_kit.h"
#include "ui/guide_settings.h"
#include "ui/hud.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

using namespace widget_kit;
namespace style = content::ui_style;

// Progress is read from the city and the tax rate, not from the player's clicks. Each Update
// decides whether the line is due, merges newly finished steps into done_, then sets the text and
// the numbered markers from it. The component sits on a separate root from the line it controls,
// so hiding the line does not stop the updates. These texts must keep the order of the values
// returned by HintStepsDone.
constexpr const char* kStepTexts[kHintStepCount] = {
    "Lay a road on from the first one (Build, then Road)",
    "Order a house beside the road (Build, Houses)",
    "Give the city power and water (Build, Public)",
    "Build an office, so the citizens find jobs",
    "Set the tax with the slider at the top",
};
constexpr const char* kAllDoneText = "Well done: citizens move in once the house is finished";

// Right of the vote status panel that opens under the election labels, left of the switches.
constexpr float kLineLeft = 256;
constexpr Vec2 kLineSize{840, 52};
constexpr float kMarkerSize = 30, kMarkerStep = 36;
constexpr engine::Color kDoneFace{0.2f, 0.6f, 0.36f, 1};
constexpr engine::Color kNextFace{0.98f, 0.78f, 0.25f, 1};
constexpr engine::Color kLaterFace{0.3f, 0.35f, 0.43f, 1};
constexpr engine::Color kNextInk{0.1f, 0.1f, 0.12f, 1};  // dark on the yellow face

// Buildings still under construction count too, so ordering one is enough to finish its step.
bool Has(const Player& city, ResourceType kind) {
  return std::any_of(city.Structures.begin(), city.Structures.end(),
                     [&](const StructurePtr& s) { return s->kind() == kind; });
}

// Gives the first unfinished step, even when later ones are done: {true, false, true, ...} gives
// 1. -1 means all are done.
int NextStep(const HintSteps& done) {
  const auto it = std::find(done.begin(), done.end(), false);
  return it == done.end() ? -1 : int(it - done.begin());
}

}  // namespace

HintSteps HintStepsDone(const Player& city, float taxRate) {
  // Two are needed because the first road is the one the hint tells the player to build on from.
  const auto roads = std::count_if(city.Structures.begin(), city.Structures.end(),
                                   [](const StructurePtr& s) { return s->Tur == 0; });
  // The tax step needs a change of more than 0.004 either way, so float rounding does not finish
  // it: from a start of 0.10, 0.103 does not count and 0.105 does.
  return {roads >= 2, Has(city, ResourceType::Capacity),
          Has(city, ResourceType::Power) && Has(city, ResourceType::Water),
          Has(city, ResourceType::Office), std::abs(taxRate - kStartingTaxRate) > 0.004f};
}

// The first finished house in the list decides alone: if its resourceAmmount is 4, a population of
// 4 is enough. Without a finished house the answer is false.
bool CityOutgrewHints(const Player& city) {
  for (const StructurePtr& s : city.Structures)
    if (s->kind() == ResourceType::Capacity && !s->construction)
      return city.Population >= s->resourceAmmount;
  return false;
}

bool HintsLine::shown() const {
  const engine::SceneObject* o = line.get();
  return o && o->activeSelf();
}

// Saves the choice and hides the line at once instead of waiting for the next Update.
void HintsLine::Dismiss() {
  GuideSettings::SetHints(engine().settings(), false);
  if (engine::SceneObject* o = line.get()) o->SetActive(false);
}

void HintsLine::Update() {
  engine::SceneObject* o = line.get();
  if (!o) return;
  engine::SettingsStore& store = engine().settings();
  const Player* city = DataManager::PLAYER.get();
  // The mark is stored, so the hints stay away even if the population falls later, until the
  // player switches them on again.
  if (city && CityOutgrewHints(*city)) GuideSettings::SetHintsOutgrown(store);
  // Also false without a city, which is why the code after the return can dereference it.
  const bool due = city && GuideSettings::Hints(store) && !GuideSettings::HintsOutgrown(store);
  o->SetActive(due);
  if (!due) return;
  const HintSteps now = HintStepsDone(*city, UIManager::GetVergi());
  // A finished step stays finished, even if the road is torn down or the tax is set back.
  for (int i = 0; i < kHintStepCount; ++i) done_[i] = done_[i] || now[i];
  const int next = NextStep(done_);
  if (auto* t = text.get()) t->text = next < 0 ? kAllDoneText : kStepTexts[next];
  for (int i = 0; i < kHintStepCount; ++i) {
    const Marker& m = markers[i];
    // When all steps are done, next is -1 and matches no marker, so none turns yellow.
    if (auto* face = m.face.get())
      face->color = done_[i] ? kDoneFace : i == next ? kNextFace : kLaterFace;
    if (auto* tick = m.tick.get()) tick->object().SetActive(done_[i]);
    if (auto* number = m.number.get()) {
      number->object().SetActive(!done_[i]);
      number->color = i == next ? kNextInk : style::kInk;
    }
  }
}

// The steps are those of the last Update that found the line due; the switches are read from the
// store now.
nlohmann::ordered_json HintsLine::Dump() const {
  const engine::SettingsStore& store = engine().settings();
  return {{"steps", done_},
          {"next", NextStep(done_)},
          {"dismissed", !GuideSettings::Hints(store)},
          {"outgrown", GuideSettings::HintsOutgrown(store)},
          {"shown", shown()}};
}

HintsLine& BuildHintsLine(engine::Engine& e) {
  engine::SceneObject& root = e.scene().Create("HintsLine");
  auto& hints = root.AddComponent<HintsLine>();
  engine::SceneObject& line =
      Placed(e, "Hints", nullptr, {0, 1}, {kLineLeft, -(kHudRowTop + 74)}, kLineSize);
  AddPanelFace(line);
  hints.line = line.handle();
  for (int i = 0; i < kHintStepCount; ++i) {
    engine::SceneObject& marker =
        Placed(e, "Step" + std::to_string(i + 1), &line, {0, 0.5f},
               {12 + float(i) * kMarkerStep, 0}, {kMarkerSize, kMarkerSize});
    auto& face = marker.AddComponent<engine::Image>();
    // A radius of half the size turns the square into a circle.
    face.cornerRadius = kMarkerSize / 2;
    face.raycastTarget = false;
    auto& tick = Placed(e, "Tick", &marker, {0.5f, 0.5f}, {0, 0}, {22, 22})
                     .AddComponent<engine::Image>();
    tick.sprite = content::ConfirmIcon();
    tick.raycastTarget = false;
    engine::Text& number = AddText(e, marker, "Number", std::to_string(i + 1), 17, {0.5f, 0.5f},
                                   {0, 0}, {kMarkerSize, kMarkerSize});
    number.bold = true;
    number.shadow = false;  // dark on the yellow face of the next step
    hints.markers[i] = {marker.GetHandle<engine::Image>(), tick.object().GetHandle<engine::Image>(),
                        number.object().GetHandle<engine::Text>()};
  }
  // With five steps the text starts at 12 + 5 * 36 + 10 = 202 and is 840 - 202 - 64 = 574 wide,
  // which leaves 64 at the right end for the close button.
  const float textX = 12 + kHintStepCount * kMarkerStep + 10;
  engine::Text& text = AddText(e, line, "HintText", "", 21, {0, 0.5f}, {textX, 0},
                               {kLineSize.x - textX - 64, 44}, engine::HAlign::Left);
  text.color = style::kInk;
  hints.text = text.object().GetHandle<engine::Text>();
  HintsLine* h = &hints;
  engine::Button& close = AddButton(e, line, "DismissHints", "", {1, 0.5f}, {-6, 0}, {48, 42},
                                    [h] { h->Dismiss(); });
  close.icon = content::CancelIcon();
  close.color = {0.3f, 0.33f, 0.4f, 1};
  close.cornerRadius = 10;
  // Starts hidden; the first Update shows it if it is due.
  line.SetActive(false);
  return hints;
}

}  // namespace game
