// The camera of each frame: pinch, wheel and keys move it along its view, a press pans it
// like a joystick (the farther from the press point, the faster; with reduced motion the map
// follows the finger instead and stops with it), and it tilts up near the ground. A short
// press that hardly moved is a tap.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "input/input_manager.h"
#include "ui/display_settings.h"

namespace game {

namespace {

constexpr float kTapThreshold = 0.03f;  // viewport units between press and release

engine::Vec3 Flat(const engine::Vec3& v) {
  const engine::Vec3 f{v.x, 0, v.z};
  const float length = glm::length(f);
  return length > 0 ? f / length : engine::Vec3(0);
}

// A step of `step` world units along the view f from p, cut short where the height would
// leave minY .. maxY (0.01 inside each).
float StepWithinHeights(const engine::Vec3& p, const engine::Vec3& f, float step, float minY,
                        float maxY) {
  if (f.y == 0) return step;
  const float lowest = (minY + 0.01f - p.y) / f.y, highest = (maxY - 0.01f - p.y) / f.y;
  return std::clamp(step, std::min(lowest, highest), std::max(lowest, highest));
}

// Where the camera ray through a screen point meets the ground plane (y 0); nullopt when it
// runs level or upward.
std::optional<engine::Vec3> GroundUnder(const engine::Camera& camera, engine::Vec2 screen,
                                        const engine::Display& d) {
  const engine::Ray ray = camera.ScreenPointToRay(screen, d);
  if (ray.direction.y > -1e-3f) return std::nullopt;
  return ray.at(-ray.origin.y / ray.direction.y);
}

}  // namespace

float InputManager::PitchForHeight(float height) { return height >= 3 ? 60.f : height * 20 - 10; }

void InputManager::Zoom() {
  if (!mainCamera) return;
  engine::SceneObject& cam = mainCamera->object();
  const engine::Input& in = engine().input();
  const float dt = engine().time().deltaTime;
  const engine::Vec3 f = cam.forward();
  engine::Vec3 p = cam.position();
  if (in.touchCount() == 2) {
    const engine::Touch& a = in.touches()[0];
    const engine::Touch& b = in.touches()[1];
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float k = before - glm::distance(a.position, b.position);  // > 0: fingers close in
    p -= f * (k * zoomSpeed * dt);
    if (p.y < MinY) p.y = MinY + 0.01f;
    if (p.y > MaxY) p.y = MaxY - 0.01f;
  } else if (in.wheel() != 0 && !engine().ui().IsPointerOverWidget()) {  // else it scrolls that
    // A whole notch at once, stopped at the height bounds along the view line.
    p += f * StepWithinHeights(p, f, in.wheel() * wheelStep, MinY, MaxY);
  }
  cam.SetPosition(p);
  const engine::Vec3 e = cam.localEulerAngles();
  cam.SetLocalEulerAngles({PitchForHeight(p.y), e.y, e.z});
}

void InputManager::MoveCamera() {
  if (!mainCamera) return;
  const engine::Input& in = engine().input();
  if (in.GetPointerDown()) {
    dragOrigin = {in.pointerPosition(), 0};
    return;
  }
  const engine::Display& d = engine().display();
  const engine::Vec2 screen{float(d.width), float(d.height)};
  const engine::Vec2 offset = (in.pointerPosition() - engine::Vec2(dragOrigin)) / screen;
  if (in.GetPointerUp()) {
    if (!engine().ui().IsPointerOverWidget() && glm::length(offset) < kTapThreshold &&
        !pressOnWidget_ && !pinched_)
      Tap(in.pointerPosition());
    return;
  }
  // A press that began on a button or slider works that widget; it does not pan. Two
  // fingers zoom instead.
  if (!in.GetPointer() || pressOnWidget_ || pinched_) return;
  engine::SceneObject& cam = mainCamera->object();
  const float dt = engine().time().deltaTime;
  engine::Vec3 p = cam.position() - Flat(cam.forward()) * (offset.y * panSpeed * dt) -
                   Flat(cam.right()) * (offset.x * panSpeed * dt);
  if (DisplaySettings::ReducedMotion(engine().settings())) {
    // The ground point that was under the finger comes back under it: no glide, no drift.
    const auto was = GroundUnder(*mainCamera, in.pointerPosition() - in.pointerDelta(), d);
    const auto is = GroundUnder(*mainCamera, in.pointerPosition(), d);
    p = cam.position();
    if (was && is) p += engine::Vec3(was->x - is->x, 0, was->z - is->z);
  }
  if (p.x < MinX) p.x = MinX + 0.01f;
  if (p.x > MaxX) p.x = MaxX - 0.01f;
  if (p.z < MinZ) p.z = MinZ + 0.01f;
  if (p.z > MaxZ) p.z = MaxZ - 0.01f;
  cam.SetPosition(p);
}

void InputManager::KeyboardCamera() {
  if (!mainCamera) return;
  const engine::Input& in = engine().input();
  using engine::Key;
  auto held = [&](Key a, Key b) { return in.GetKey(a) || in.GetKey(b) ? 1.f : 0.f; };
  const float across = held(Key::Right, Key::D) - held(Key::Left, Key::A);
  const float ahead = held(Key::Up, Key::W) - held(Key::Down, Key::S);
  const float zoom = (in.GetKey(Key::Plus) ? 1.f : 0.f) - (in.GetKey(Key::Minus) ? 1.f : 0.f);
  if (across == 0 && ahead == 0 && zoom == 0) return;
  engine::SceneObject& cam = mainCamera->object();
  const float dt = engine().time().deltaTime;
  engine::Vec3 p = cam.position();
  const float speed = keyPanSpeed * std::max(p.y, MinY) / keyPanReferenceHeight;
  p += (Flat(cam.forward()) * ahead + Flat(cam.right()) * across) * (speed * dt);
  p.x = std::clamp(p.x, MinX + 0.01f, MaxX - 0.01f);
  p.z = std::clamp(p.z, MinZ + 0.01f, MaxZ - 0.01f);
  const engine::Vec3 f = cam.forward();
  cam.SetPosition(p + f * StepWithinHeights(p, f, zoom * keyZoomSpeed * dt, MinY, MaxY));
}

}  // namespace game
