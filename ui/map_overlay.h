// The map overlay: what the map is coloured by now (the player's pick, or while placing a
// service the overlay of that service), the tiles, badges and service circles that show it,
// and its legend. Classification is sim/overlay_classification; this only shows it.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "city/structure.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"
#include "sim/overlay_classification.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class InputManager;

class MapOverlay : public engine::Component {
 public:
  // Settings key: whether placing a service shows its overlay by itself ("on" by default).
  static constexpr const char* kFollowPlacingKey = "OverlayWhilePlacing";

  engine::Handle<InputManager> input;
  std::shared_ptr<const engine::ObjectTemplate> circle;  // a service's reach (none: no circles)
  engine::ObjectHandle legend;                           // shown while an overlay is
  engine::Handle<engine::Text> legendText;

  // The overlay button (cycles) and `overlay NAME`. A pick made while placing holds over the
  // placement's own overlay until the placement ends.
  void Choose(OverlayKind kind);
  void Cycle() { Choose(NextOverlay(chosen())); }
  OverlayKind chosen() const { return chosen_; }
  OverlayKind shown() const;
  bool followPlacing() const;
  // The buildings the shown overlay speaks of, as of this frame's Update.
  const std::vector<std::pair<StructurePtr, Coverage>>& marked() const { return marked_; }

  void Update() override;  // follows the city and the placement; redraws what changed

 private:
  void Redraw(OverlayKind kind);
  void ShowLegend(OverlayKind kind);

  OverlayKind chosen_ = OverlayKind::Off;
  bool pickedWhilePlacing_ = false;
  OverlayKind drawn_ = OverlayKind::Off;
  std::vector<std::pair<StructurePtr, Coverage>> marked_;
  std::vector<std::array<int, 3>> circlesDrawn_;  // anchor x, z and range of each circle
  std::vector<engine::ObjectHandle> markers_;
};

// Builds the overlay, its HUD button (cycles the overlays) and its legend under `hud`.
engine::Handle<MapOverlay> BuildMapOverlay(engine::Engine& e, InputManager& input,
                                           std::shared_ptr<const engine::ObjectTemplate> circle,
                                           engine::SceneObject& hud);

}  // namespace game
