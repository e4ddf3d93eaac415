// Camera matrices and the mapping between screen pixels and world rays, left-handed.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/render_state.h"

namespace engine {

namespace {

float Aspect(const Display& display) {
  return float(std::max(display.width, 1)) / float(std::max(display.height, 1));
}

}  // namespace

void Camera::Awake() {
  Handle<Camera>& main = engine().render().camera;
  if (!main) main = Handle<Camera>(object().handle(), this);
}

void Camera::OnDestroy() {
  Handle<Camera>& main = engine().render().camera;
  if (main.get() == this) main = {};
}

Mat4 Camera::ViewMatrix() const {
  const SceneObject& o = object();
  const Vec3 eye = o.position();
  return glm::lookAtLH(eye, eye + o.forward(), o.up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const Vec2& screen, const Display& display) const {
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const Vec2 ndc(2 * screen.x / float(std::max(display.width, 1)) - 1,
                 2 * screen.y / float(std::max(display.height, 1)) - 1);
  // The point on the image plane at view depth 1, in the camera's own axes.
  const Vec3 local(ndc.x * tanHalf * Aspect(display), ndc.y * tanHalf, 1);
  const SceneObject& o = object();
  const Vec3 direction = glm::normalize(o.rotation() * local);
  // Unity-style: the ray starts on the near plane, where the visible world begins.
  return {o.position() + o.rotation() * (local * nearClip), direction};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Display& display) const {
  const Vec3 local = glm::inverse(object().rotation()) * (world - object().position());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point in the camera's plane has no image; keep the division finite.
  const float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  const Vec2 ndc(local.x / (depth * tanHalf * Aspect(display)), local.y / (depth * tanHalf));
  return {(ndc.x + 1) * 0.5f * float(display.width), (ndc.y + 1) * 0.5f * float(display.height),
          local.z};
}

}  // namespace engine
