// One waypoint of a trip's graph: a world position that compares equal within 0.01 units.
#pragma once

#include <string>

#include "engine/math.h"

namespace game {

class Vertex {
 public:
  explicit Vertex(engine::Vec3 position) : Position_(position) {}

  const engine::Vec3& Position() const { return Position_; }
  // Positional: less than 0.01 world units apart.
  bool Equals(const Vertex& other) const;
  // "(x, y, z)" with one decimal each, point as separator.
  std::string ToString() const;

  // The squared distance below which two positions are the same waypoint.
  static constexpr float kSameSquared = 0.0001f;
  static std::string Text(const engine::Vec3& v);

 private:
  friend class AdjacencyGraph;
  engine::Vec3 Position_;
  int slot_ = -1;  // its key's place in the owning graph; maps of the search index by it
};

}  // namespace game
