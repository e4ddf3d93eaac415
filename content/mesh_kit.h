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
  // faces: engine::meshes::BoxFace bits of the box's own frame; leave out those that rest on
  // or against another part (the camera always looks down, and never inside a wall).
  MeshKit& Box(Vec3 center, Vec3 size, Color color, float yaw = 0,
               unsigned faces = engine::meshes::kAllFaces);
  // faces: which caps (kFaceTop, kFaceBottom) to draw.
  MeshKit& Cylinder(Vec3 center, float radius, float height, Color color, int segments = 12,
                    unsigned faces = engine::meshes::kAllFaces);
  MeshKit& Cone(Vec3 center, float radius, float height, Color color, int segments = 12,
                unsigned faces = engine::meshes::kAllFaces);
  // A flat upright rectangle (width x height) looking along +z at yaw 0: a pane or door
  // laid on a wall.
  MeshKit& Panel(Vec3 center, Vec2 size, Color color, float yaw = 0);
  // A low-poly ball, optionally squashed or stretched per axis.
  MeshKit& Ball(Vec3 center, float radius, Color color, Vec3 stretch = Vec3(1), int rings = 5,
                int segments = 8);
  // A gable roof: ridge along local z at yaw 0; size is the footprint and the ridge height.
  MeshKit& Prism(Vec3 center, Vec3 size, Color color, float yaw = 0, bool base = true);
  // Any mesh under an explicit transform.
  MeshKit& Part(MeshPtr mesh, const Mat4& transform, Color tint = {});
  // A thin box from a to b on the ground plane (a beam, a lane dash, a fence rail).
  MeshKit& Bar(Vec3 a, Vec3 b, float width, float height, Color color,
               unsigned faces = engine::meshes::kAllFaces);

  bool empty() const { return parts_.empty(); }
  MeshPtr Build() const;

 private:
  std::vector<engine::meshes::MeshPart> parts_;
};

// Translation, then yaw (degrees, clockwise from above), then scale.
Mat4 Placement(Vec3 position, float yaw = 0, Vec3 scale = Vec3(1));

}  // namespace content
