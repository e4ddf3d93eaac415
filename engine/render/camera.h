// The perspective camera: its object's transform is the eye; looks along local +z.
#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Display;

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;

  void Awake() override;  // the first camera becomes the main camera
  void OnDestroy() override;

  // Left-handed view and projection (x right, y up, z forward).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Screen points are pixels, origin bottom-left.
  Ray ScreenPointToRay(const Vec2& screen, const Display& display) const;
  // x, y in pixels (origin bottom-left), z the distance in front of the camera (negative:
  // behind it).
  Vec3 WorldToScreenPoint(const Vec3& world, const Display& display) const;
};

}  // namespace engine
