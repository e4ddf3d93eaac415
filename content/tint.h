// Per-instance colour of a marker: gives its object's renderer a material of its own.
#pragma once

#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace content {

// On placement.cell and placement.arrow. Awake replaces the shared template material of the
// object's MeshRenderer with a private copy, so SetColor changes this instance only:
//   marker.GetComponent<content::Tint>()->SetColor(content::kPlaceOk);
class Tint : public engine::Component {
 public:
  void Awake() override;
  void SetColor(const engine::Color& color);  // alpha below 1 draws it transparent
  engine::Color color() const;

 private:
  engine::MaterialPtr material_;  // owned by this instance's renderer and this component
};

// The placement colours: green where a building may go, red where it may not (alpha 75/255).
constexpr engine::Color kPlaceOk = engine::Color::Rgb8(60, 220, 90, 75);
constexpr engine::Color kPlaceBlocked = engine::Color::Rgb8(235, 60, 50, 75);

}  // namespace content
