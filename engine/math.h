// Vector and matrix types of the engine, and the handedness rules every part keeps.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// x east, y up, z north. A yaw turns clockwise seen from above: yaw 90 maps +z onto +x.
// Euler angles are degrees applied roll (z), then pitch (x), then yaw (y).
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);  // degrees, each in [0, 360)
float NormalizeDegrees(float degrees);  // into [0, 360)

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

// Screen rectangles are in pixels, origin at the bottom-left corner, y up.
struct Rect {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vec2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color Rgb8(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  Vec4 vec() const { return {r, g, b, a}; }
  Vec3 rgb() const { return {r, g, b}; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
