// Euler conversions in the engine's handedness.
#include "engine/math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

// The result of fmod keeps the sign of its input, so -30 stays -30 and the added turn makes it
// 330.
float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in a float, which would break the
  // half-open range.
  if (d >= 360.f) d -= 360.f;
  return d;
}

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
  // Inverse of R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  // Near a pitch of 90 degrees both atan2 calls below would get arguments close to zero and return
  // noise.
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(glm::clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // Only yaw and roll combined can be recovered here, so yaw takes it all: pitch 90, yaw 50,
    // roll 20 comes back as yaw 30, roll 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
          NormalizeDegrees(glm::degrees(z))};
}

}  // namespace engine
