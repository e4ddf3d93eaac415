// Collects primitive shapes placed in a template's local frame and merges them into one mesh,
// so a whole building (or road piece, or prop) costs one draw call per material.
#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace content {

using engine::Color;
using engine::Mat4;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;

class MeshKit {
 public:
  // Every shape is placed by its centre, in world units; yaw in degrees turns it clockwise
  // seen from above (+z toward +x), as everywhere in the game.
  MeshKit& Box(Vec3 center, Vec3 size, Color color, float yaw = 0);
  MeshKit& Cylinder(Vec3 center, float radius, float height, Color color, int segments = 12);
  MeshKit& Cone(Vec3 center, float radius, float height, Color color, int segments = 12);
  // A low-poly ball, optionally squashed or stretched per axis.
  MeshKit& Ball(Vec3 center, float radius, Color color, Vec3 stretch = Vec3(1), int rings = 5,
                int segments = 8);
  // A gable roof: ridge along local z at yaw 0; size is the footprint and the ridge height.
  MeshKit& Prism(Vec3 center, Vec3 size, Color color, float yaw = 0);
  // Any mesh under an explicit transform.
  MeshKit& Part(MeshPtr mesh, const Mat4& transform, Color tint = {});
  // A thin box from a to b on the ground plane (a beam, a lane dash, a fence rail).
  MeshKit& Bar(Vec3 a, Vec3 b, float width, float height, Color color);

  bool empty() const { return parts_.empty(); }
  MeshPtr Build() const;

 private:
  std::vector<engine::meshes::MeshPart> parts_;
};

// Translation, then yaw (degrees, clockwise from above), then scale.
Mat4 Placement(Vec3 position, float yaw = 0, Vec3 scale = Vec3(1));

}  // namespace content
