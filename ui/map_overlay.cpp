// The map overlay's state and its drawing.
#include "ui/map_overlay.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "city/data_manager.h"
#include "city/footprint.h"
#include "content/overlay_markers.h"
#include "engine/engine.h"
#include "engine/platform/number_format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "input/input_manager.h"
#include "input/panels/widget_kit.h"
#include "sim/resource_needs_panel.h"
#include "ui/hud.h"
#include "ui/switch_setting.h"

namespace game {

namespace {

using namespace widget_kit;
using engine::SceneObject;

// Colours the city by how well one service covers it. Each frame Update works out which overlay
// applies, classifies the player's buildings and collects the service circles, then compares the
// result with what was drawn last. Only a difference leads to Redraw, which destroys the old
// markers, builds new ones from marked_ and circlesDrawn_ and refreshes the legend.
// BuildMapOverlay creates the component with its HUD button and legend.
constexpr std::array<const char*, kOverlayKindCount> kLegendTitles = {
    "", "Power", "Water", "Fire stations", "Police", "Hospitals", "Parks", "Garbage"};
constexpr float kBadgeDrop = 0.2f;  // world units under the needs icons, on the roof

// Places the badge just under the building's needs panel if it has one, otherwise at height 2 over
// the point OrtalamaAl gives for its cells, scaled from cells to world units.
engine::Vec3 RoofPoint(const Structure& s) {
  if (const ResourceNeedsPanel* panel = s.panel.get())
    return panel->object().position() - engine::Vec3(0, kBadgeDrop, 0);
  const engine::Vec2 c = OrtalamaAl(s.xPositions, s.zPositions);
  return {c.x * DataManager::GridSize, 2, c.y * DataManager::GridSize};
}

// Returns plain integers rather than structures, so Update notices a moved service or a changed
// range by comparing two lists. A kind with a negative service index, or no player, gives an empty
// list.
std::vector<std::array<int, 3>> ServiceCircles(OverlayKind kind) {
  std::vector<std::array<int, 3>> out;
  const int index = OverlayServiceIndex(kind);
  if (index < 0 || !DataManager::PLAYER) return out;
  if (const auto* list = DataManager::PLAYER->ServiceList(index))
    for (const StructurePtr& s : *list)
      out.push_back({s->anchorX(), s->anchorZ(), s->resourceAmmount});
  return out;
}

}  // namespace

void MapOverlay::Choose(OverlayKind kind) {
  chosen_ = kind;
  // Recomputed on each pick, so one made outside a placement does not hold back the overlay of the
  // next placement.
  pickedWhilePlacing_ = input && input->placing();
}

bool MapOverlay::followPlacing() const {
  return SwitchSetting(engine().settings(), kFollowPlacingKey, true);
}

OverlayKind MapOverlay::shown() const {
  // Without an input manager -1 stands in for Tur.
  const int tur = input ? input->Tur : -1;
  return ShownOverlay(chosen_, tur, followPlacing() && !pickedWhilePlacing_);
}

void MapOverlay::Update() {
  // Must come before shown(), which reads the flag; otherwise the pick would still count in the
  // frame after the placement ended.
  if (!input || !input->placing()) pickedWhilePlacing_ = false;
  const OverlayKind kind = shown();
  std::vector<std::pair<StructurePtr, Coverage>> now;
  if (kind != OverlayKind::Off && DataManager::PLAYER)
    for (const StructurePtr& s : DataManager::PLAYER->Structures)
      if (const Coverage c = Classify(*s, kind); c != Coverage::NotShown) now.emplace_back(s, c);
  std::vector<std::array<int, 3>> circles = ServiceCircles(kind);
  // The kind is compared too, since two overlays may both mark nothing and still need different
  // legends.
  if (kind == drawn_ && now == marked_ && circles == circlesDrawn_) return;
  // Stored before Redraw, because it and ShowLegend read these members and take only the kind as
  // an argument.
  marked_ = std::move(now);
  circlesDrawn_ = std::move(circles);
  Redraw(kind);
}

void MapOverlay::Redraw(OverlayKind kind) {
  drawn_ = kind;
  for (const engine::ObjectHandle& m : markers_) engine().scene().Destroy(m);
  markers_.clear();
  ShowLegend(kind);
  if (kind == OverlayKind::Off) return;
  for (const auto& [s, coverage] : marked_) {
    const bool served = coverage == Coverage::Served;
    // One tile per cell of the footprint; xPositions and zPositions are read in parallel and must
    // have equal lengths. A 2 by 3 building gets six tiles but a single badge.
    for (std::size_t i = 0; i < s->xPositions.size(); ++i) {
      const engine::Vec3 cell{float(s->xPositions[i] * DataManager::GridSize), 0,
                              float(s->zPositions[i] * DataManager::GridSize)};
      markers_.push_back(
          engine().scene().Instantiate(*content::OverlayTile(served), cell, 0, &object()).handle());
    }
    SceneObject& badge = engine().scene().Create("OverlayBadge", &object());
    badge.SetPosition(RoofPoint(*s));
    auto& rect = badge.AddComponent<engine::UiRect>();
    rect.followWorld = true;
    // The pivot is the top centre, so the badge hangs below the roof point, clear of the needs
    // icons.
    rect.Anchor({0.5f, 0.5f}, {0.5f, 1}, {0, 0}, engine::Vec2(content::kOverlayBadgeSize));
    auto& image = badge.AddComponent<engine::Image>();
    image.sprite = content::OverlayBadge(served);
    // Keeps the badge from catching presses meant for what lies behind it.
    image.raycastTarget = false;
    markers_.push_back(badge.handle());
  }
  if (!circle) return;
  for (const std::array<int, 3>& at : circlesDrawn_) {
    SceneObject& c = engine().scene().Instantiate(*circle, &object());
    // Only x and z are replaced; the height stays as the template set it.
    c.SetPosition(engine::Vec3(float(at[0] * DataManager::GridSize), c.position().y,
                               float(at[1] * DataManager::GridSize)));
    // A range of 5 gives a scale of 20 on all axes.
    c.SetLocalScale(engine::Vec3(4.f * float(at[2])));  // the coverage circle's own scale rule
    markers_.push_back(c.handle());
  }
}

void MapOverlay::ShowLegend(OverlayKind kind) {
  if (SceneObject* l = legend.get()) l->SetActive(kind != OverlayKind::Off);
  // When the overlay is off the old text stays, as the legend is hidden anyway.
  if (!legendText || kind == OverlayKind::Off) return;
  int served = 0;
  for (const auto& [s, coverage] : marked_) served += coverage == Coverage::Served;
  const int unserved = int(marked_.size()) - served;
  // Titles are looked up by the enum's value, so their order must follow OverlayKind. With 12
  // marked power buildings, 9 of them served, this reads "Power: 9 served, 3 not".
  legendText->text = fmt::format("{}: {} served, {} not", kLegendTitles[std::size_t(kind)],
                                 engine::FormatWhole(served), engine::FormatWhole(unserved));
}

engine::Handle<MapOverlay> BuildMapOverlay(engine::Engine& e, InputManager& input,
                                           std::shared_ptr<const engine::ObjectTemplate> circle,
                                           SceneObject& hud) {
  SceneObject& root = e.scene().Create("MapOverlay");
  auto& overlay = root.AddComponent<MapOverlay>();
  overlay.input = {input.object().handle(), &input};
  overlay.circle = std::move(circle);
  MapOverlay* o = &overlay;

  // At the right edge under the walker and car switches.
  engine::Button& button = AddButton(e, hud, "OverlayButton", "", {1, 1}, {-16, -kHudRowTop - 216},
                                     {64, 64}, [o] { o->Cycle(); });
  button.rect().pivot = {1, 1};
  button.icon = content::OverlayButtonIcon();
  button.cornerRadius = 12;
  button.color = {0.2f, 0.47f, 0.88f, 1};

  // Beside the Build button: clear of the ✓ / ✗ of a placement, which shows overlays itself.
  SceneObject& legend = Placed(e, "OverlayLegend", &hud, {0, 0}, {182, 16}, {400, 64});
  legend.GetComponent<engine::UiRect>()->pivot = {0, 0};
  auto& face = legend.AddComponent<engine::Image>();
  face.color = kPanelFace;
  face.cornerRadius = 12;
  // The badges span 12 to 40 and 44 to 72, which leaves the text its start at 84.
  for (const bool served : {true, false}) {
    SceneObject& badge = Placed(e, served ? "ServedBadge" : "UnservedBadge", &legend, {0, 0.5f},
                                {served ? 12.f : 44.f, 0}, {28, 28});
    badge.GetComponent<engine::UiRect>()->pivot = {0, 0.5f};
    auto& image = badge.AddComponent<engine::Image>();
    image.sprite = content::OverlayBadge(served);
    image.raycastTarget = false;
  }
  engine::Text& text = AddText(e, legend, "OverlayLegendText", "", 19, {0, 0.5f}, {84, 0},
                               {306, 56}, engine::HAlign::Left);
  text.rect().pivot = {0, 0.5f};
  text.bold = true;
  overlay.legend = legend.handle();
  overlay.legendText = {text.object().handle(), &text};
  // Hidden here because the first Update with no overlay finds nothing changed and never reaches
  // ShowLegend.
  legend.SetActive(false);
  return {root.handle(), &overlay};
}

}  // namespace game
