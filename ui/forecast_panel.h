// The election forecast: a ballot marker on the HUD with the share so far, and the panel it
// opens: the term's samples, the share against the winning line, the days left, where the
// share ends if today holds, and the three things that pull happiness down most, each with a
// button that moves the camera to a building it costs.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "sim/election_forecast.h"
#include "sim/happiness_pulls.h"

namespace engine {
class Button;
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class InputManager;

class ForecastPanel : public engine::Component {
 public:
  // Settings key: whether the HUD shows the ballot marker ("on" by default).
  static constexpr const char* kMarkerKey = "ElectionForecast";
  static constexpr std::size_t kPullRows = 3;

  engine::Handle<InputManager> input;
  engine::ObjectHandle window;  // the panel
  engine::ObjectHandle marker;  // the HUD's ballot button
  engine::Handle<engine::Text> markerShare, share, verdict, samples, days, projection;
  engine::Handle<engine::Image> shareFill;
  std::array<engine::ObjectHandle, kPullRows> pullRows;
  std::array<engine::Handle<engine::Text>, kPullRows> pullTexts;
  std::array<engine::Handle<engine::Button>, kPullRows> pullButtons;

  // The marker's button and `forecast on|off`; opening is refused while the marker is off.
  bool Open();
  void Close();
  void Toggle();
  bool shown() const;
  bool markerOn() const;
  // A pull row's Show button (row from 0); false when that row has no building to show.
  bool ShowPull(std::size_t row);

  // As of the last Update (the pulls: the last one while open).
  const ElectionForecast& forecast() const { return forecast_; }
  const std::vector<HappinessPull>& pulls() const { return pulls_; }

  void Update() override;  // the marker; the panel while open; Esc closes it

 private:
  void Refresh();

  ElectionForecast forecast_;
  std::vector<HappinessPull> pulls_;
  // The share the marker's text shows: written again only when it changes, not every frame
  // (a whole percent has no grouping or decimal mark, so the regional format cannot change it).
  std::optional<float> markerShown_;
};

// Builds the marker under `hud` and the panel, closed.
engine::Handle<ForecastPanel> BuildForecastPanel(engine::Engine& e, InputManager& input,
                                                 engine::SceneObject& hud);

}  // namespace game
