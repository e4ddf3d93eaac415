// Free-form flat-shaded triangles (terrain, arrows) for shapes the box-and-cylinder kit lacks.
#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace content {

class TriangleMesh {
 public:
  // One triangle facing the side of `outward` (winding fixed up as the renderer needs).
  void Add(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Color color,
           engine::Vec3 outward = {0, 1, 0});
  // A convex polygon fanned from its first corner.
  void AddPolygon(const std::vector<engine::Vec3>& corners, engine::Color color,
                  engine::Vec3 outward = {0, 1, 0});
  engine::MeshPtr Build();

 private:
  engine::Mesh mesh_;
};

}  // namespace content
