// The sun: a directional light shining along its object's forward (+z) axis.
#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace engine {

class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  bool shadows = true;

  void Awake() override;  // the first light becomes the sun
  void OnDestroy() override;
  Vec3 direction() const;  // unit vector the light travels along
};

}  // namespace engine
