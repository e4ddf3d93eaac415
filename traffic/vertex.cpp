// Waypoint equality and text form.
#include "traffic/vertex.h"

#include <fmt/format.h>

#include <glm/gtx/norm.hpp>

namespace game {

// Compares squared distances, which avoids a square root: points 0.005 apart give 0.000025, below
// 0.0001, and count as equal.
bool Vertex::Equals(const Vertex& other) const {
  return glm::distance2(Position_, other.Position_) < kSameSquared;
}

std::string Vertex::ToString() const { return Text(Position_); }

// Rounding is coarser than Equals: x values 1.01 and 1.04 both print as 1.0.
std::string Vertex::Text(const engine::Vec3& v) {
  return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

}  // namespace game
