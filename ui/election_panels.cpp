// The election widgets.
#include "ui/election_panels.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "sim/elections_panel.h"
#include "sim/time_manager.h"
#include "ui/confetti.h"
#include "ui/hud.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec2;

// Builds three widget trees (labels, status panel, vote result) and hands their handles to
// TimeManager and ElectionsPanel, which reach the widgets through those fields. The status panel
// is made before the labels because their button needs its handle. The status and result trees are
// switched off once they are wired, so they start hidden.
const engine::Color kWinning{0.3f, 0.8f, 0.4f, 1}, kLosing{0.92f, 0.33f, 0.3f, 1};

// A null parent makes the widget a root of the scene. The offset `at` runs from the anchor point
// in the parent to the widget's own pivot, with y upwards, so widgets hung from a top edge use
// negative y.
SceneObject& Widget(engine::Engine& e, const char* name, SceneObject* parent, Vec2 anchor,
                    Vec2 pivot, Vec2 at, Vec2 size) {
  SceneObject& o = e.scene().Create(name, parent);
  o.AddComponent<engine::UiRect>().Anchor(anchor, pivot, at, size);
  return o;
}

engine::Text& AddText(SceneObject& o, float size, engine::HAlign align = engine::HAlign::Center) {
  auto& t = o.AddComponent<engine::Text>();
  t.fontSize = size;
  t.align = align;
  return t;
}

// The labels at the top left; a press opens or closes the status panel.
SceneObject& BuildLabels(engine::Engine& e, TimeManager& time, SceneObject& status) {
  SceneObject& box =
      Widget(e, "ElectionLabels", nullptr, {0, 1}, {0, 1}, {16, -kHudRowTop}, {230, 64});
  auto& button = box.AddComponent<engine::Button>();
  button.color = {0.08f, 0.1f, 0.14f, 0.85f};
  // The listener keeps a handle, not the reference, so a press after the panel is gone does
  // nothing.
  engine::ObjectHandle statusHandle = status.handle();
  button.AddListener([statusHandle] {
    if (SceneObject* s = statusHandle.get()) s->SetActive(!s->activeSelf());
  });
  SceneObject& days = Widget(e, "ElectionDayLeft", &box, {0, 1}, {0, 1}, {12, -6}, {206, 26});
  AddText(days, 19, engine::HAlign::Left).bold = true;
  SceneObject& bar = Widget(e, "VoteBar", &box, {0, 0}, {0, 0}, {12, 6}, {206, 26});
  auto& fill = bar.AddComponent<engine::Image>();
  fill.cornerRadius = 6;
  // Lets presses on the bar through to the button that holds it.
  fill.raycastTarget = false;
  SceneObject& share = Widget(e, "OyOrani", &bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {206, 28});
  AddText(share, 19).bold = true;
  time.electionColors = {kWinning, kLosing};
  time.fillImageElections = bar.GetHandle<engine::Image>();
  time.ElectionDayLeft = days.GetHandle<engine::Text>();
  time.OyOrani = share.GetHandle<engine::Text>();
  return box;
}

// The term's status: the share, a bar filled to it and the days left; closed at first.
SceneObject& BuildStatus(engine::Engine& e) {
  // 72 below the top of the labels, which are 64 tall, so a gap of 8 stays between the two.
  SceneObject& panel =
      Widget(e, "ElectionsPanel", nullptr, {0, 1}, {0, 1}, {16, -kHudRowTop - 72}, {230, 118});
  panel.AddComponent<engine::Panel>().raycastTarget = false;
  SceneObject& title = Widget(e, "Title", &panel, {0.5f, 1}, {0.5f, 1}, {0, -6}, {210, 24});
  AddText(title, 17).text = "VOTE SHARE";
  SceneObject& share = Widget(e, "Share", &panel, {0.5f, 1}, {0.5f, 1}, {0, -30}, {210, 32});
  AddText(share, 28).bold = true;
  SceneObject& track = Widget(e, "Track", &panel, {0.5f, 0}, {0.5f, 0}, {0, 36}, {200, 12});
  auto& back = track.AddComponent<engine::Image>();
  back.color = {0.2f, 0.22f, 0.26f, 1};
  back.cornerRadius = 5;
  // The same size as the track and centred on it, so a full bar covers the track exactly.
  SceneObject& stats = Widget(e, "Stats", &track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 12});
  auto& fill = stats.AddComponent<engine::Image>();
  fill.color = kWinning;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.cornerRadius = 5;
  SceneObject& days = Widget(e, "DaysLeft", &panel, {0.5f, 0}, {0.5f, 0}, {0, 6}, {210, 24});
  AddText(days, 17);
  auto& status = panel.AddComponent<ElectionsPanel>();
  status.oyOraniText = share.GetHandle<engine::Text>();
  status.stats = stats.GetHandle<engine::Image>();
  status.daysLeft = days.GetHandle<engine::Text>();
  panel.SetActive(false);
  return panel;
}

// Everything hangs under one root, so a single SetActive shows or hides the shade, the panel and
// the confetti together.
void BuildResult(engine::Engine& e, TimeManager& time) {
  SceneObject& root =
      Widget(e, "ElectionResult", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Stretching replaces the zero size given above; the shade and the confetti area do the same to
  // cover the screen.
  root.GetComponent<engine::UiRect>()->Stretch();
  SceneObject& shade = Widget(e, "Shade", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  shade.GetComponent<engine::UiRect>()->Stretch();
  shade.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};  // catches presses behind it

  SceneObject& panel =
      Widget(e, "ElectionPanel", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {540, 320});
  panel.AddComponent<engine::Panel>().cornerRadius = 16;
  SceneObject& result =
      Widget(e, "ResultsText", &panel, {0.5f, 1}, {0.5f, 1}, {0, -24}, {500, 110});
  AddText(result, 36).bold = true;
  SceneObject& reward =
      Widget(e, "RewardsText", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {500, 40});
  AddText(reward, 30).color = {0.98f, 0.82f, 0.3f, 1};
  SceneObject& button = Widget(e, "ResultButton", &panel, {0.5f, 0}, {0.5f, 0}, {0, 26}, {280, 56});
  auto& press = button.AddComponent<engine::Button>();
  press.color = {0.2f, 0.45f, 0.85f, 1};
  // Pairs the object's handle with the component pointer, so the press can check that the calendar
  // still exists before calling it.
  engine::Handle<TimeManager> calendar(time.object().handle(), &time);
  press.AddListener([calendar] {
    if (calendar) calendar->CloseElectionPanel();
  });
  SceneObject& label =
      Widget(e, "ButtonText", &button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 56});
  AddText(label, 24).bold = true;

  // Made after the panel so that the pieces draw over it. ConfettiBurst places its pieces from the
  // centre of this rect.
  SceneObject& burst = Widget(e, "Confetti", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  burst.GetComponent<engine::UiRect>()->Stretch();
  auto& confetti = burst.AddComponent<ConfettiBurst>();

  // This is the full-screen root, not the child named "ElectionPanel"; handing over the child
  // would leave the shade up and catching presses after the panel closed.
  time.ElectionPanel = root.handle();
  time.ResultsText = result.GetHandle<engine::Text>();
  time.RewardsText = reward.GetHandle<engine::Text>();
  time.ButtonText = label.GetHandle<engine::Text>();
  time.particleToPlay = {engine::Handle<ParticleEffect>(burst.handle(), &confetti)};
  root.SetActive(false);
}

}  // namespace

void BuildElectionPanels(engine::Engine& e, TimeManager& time,
                         const std::vector<engine::ObjectHandle>& hideWhileResult) {
  SceneObject& status = BuildStatus(e);
  SceneObject& labels = BuildLabels(e, time, status);
  BuildResult(e, time);
  // Assigning replaces whatever the lists held. The labels are in both lists, but the status panel
  // is only in the one to hide, so after a result it stays closed until the player presses the
  // labels again.
  time.turnOffThese = hideWhileResult;
  time.turnOffThese.push_back(labels.handle());
  time.turnOffThese.push_back(status.handle());
  time.turnOnAfterSelection = hideWhileResult;
  time.turnOnAfterSelection.push_back(labels.handle());
}

}  // namespace game
