// Dispatch the player can see: the route ahead of a service vehicle and its arrival time.
#include "traffic/route_trail.h"

#include <fmt/format.h>

#include <cmath>

#include "city/data_manager.h"
#include "content/tint.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "traffic/car_ai.h"
#include "traffic/car_controller.h"

namespace game {

namespace {

constexpr float kLabelHeight = 3.2f;  // world units over the building's anchor, above its icons
// A label is wider than four buildings side by side: over a street of fires they would cover
// each other, so each of four columns in turn stands a step higher.
constexpr float kColumnStep = 2.2f;
constexpr int kColumnSteps = 4;

}  // namespace

ServiceLook ServiceLookOf(int serviceIndex) {
  switch (serviceIndex) {
    case 0: return {engine::Color::Rgb8(255, 120, 40), "Fire engine"};
    case 1: return {engine::Color::Rgb8(70, 140, 255), "Police"};
    case 2: return {engine::Color::Rgb8(255, 255, 255), "Ambulance"};
    default: return {engine::Color::Rgb8(120, 220, 90), "Garbage truck"};
  }
}

void RouteTrail::Start() {
  car_ = object().GetComponent<CarAI>();
  drive_ = object().GetComponent<CarController>();
  if (!car_) return;
  engine::SceneObject& root = engine().scene().Create("RouteTrail");
  root_ = root.handle();
  if (dot)
    for (const engine::Vec3& p : car_->path) {
      engine::SceneObject& d = engine().scene().Instantiate(*dot, p, 0, &root);
      if (auto* tint = d.GetComponentInChildren<content::Tint>()) tint->SetColor(color);
      dots_.push_back(d.handle());
    }
  if (car_->targetStr && !car_->targetStr->xPositions.empty()) {
    engine::SceneObject& label = engine().scene().Create("ArrivalLabel", &root);
    const int x = car_->targetStr->xPositions[0];
    label.SetPosition({float(x * DataManager::GridSize), kLabelHeight + float(x % kColumnSteps) * kColumnStep,
                       float(car_->targetStr->zPositions[0] * DataManager::GridSize)});
    auto& rect = label.AddComponent<engine::UiRect>();
    rect.followWorld = true;
    rect.Anchor({0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {210, 32});
    auto& back = label.AddComponent<engine::Image>();  // keeps it readable over smoke and roofs
    back.color = {0.05f, 0.06f, 0.09f, 0.75f};
    back.cornerRadius = 8;
    back.raycastTarget = false;
    engine::SceneObject& line = engine().scene().Create("ArrivalText", &label);
    line.AddComponent<engine::UiRect>().Stretch();
    auto& text = line.AddComponent<engine::Text>();
    text.fontSize = 20;
    text.bold = true;
    text.align = engine::HAlign::Center;
    text.color = color;
    label_ = {label.handle(), &text};
  }
  Update();
}

float RouteTrail::SecondsToArrival() const {
  if (!car_ || car_->path.empty()) return 0;
  const auto& path = car_->path;
  const std::size_t next = std::min<std::size_t>(std::max(car_->index, 0), path.size() - 1);
  float left = glm::length(path[next] - object().position());
  for (std::size_t i = next + 1; i < path.size(); ++i) left += glm::length(path[i] - path[i - 1]);
  const float speed = drive_ && drive_->maxSpeed > 0 ? drive_->maxSpeed : 1;
  return left / speed;
}

int RouteTrail::DotsShown() const {
  int shown = 0;
  for (const engine::ObjectHandle& d : dots_) shown += d && d->activeSelf();
  return shown;
}

void RouteTrail::Update() {
  if (!car_) return;
  // Waypoints behind the vehicle go out; the one it drives to and all after it stay lit.
  for (std::size_t i = 0; i < dots_.size(); ++i)
    if (dots_[i]) dots_[i]->SetActive(int(i) >= car_->index);
  labelText_ = fmt::format("{} in {} s", vehicleName, int(std::ceil(SecondsToArrival())));
  if (label_) label_->text = labelText_;
}

void RouteTrail::OnDestroy() {
  if (root_) engine().scene().Destroy(*root_);
}

}  // namespace game
