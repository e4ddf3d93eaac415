// Triangle meshes built in code: positions, normals and per-vertex colours.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec4 color{1};  // multiplied with the material colour; lets one merged mesh hold many colours
};

struct Mesh {
  std::vector<Vertex> vertices;
  // Triangles, counter-clockwise seen from outside. Our frame is left-handed, so for a
  // triangle (a, b, c) the outward normal is cross(c - a, b - a) (see FaceNormal).
  std::vector<std::uint32_t> indices;
  Vec3 boundsMin{0};  // local axis-aligned bounds; the builders and Merge fill them
  Vec3 boundsMax{0};
  void ComputeBounds();
};

// Unit outward normal of a triangle wound counter-clockwise seen from outside.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c);

using MeshPtr = std::shared_ptr<const Mesh>;

// A mesh for a renderer that shades each triangle flatly from its last corner (OpenGL's
// provoking vertex): that corner carries the normal and colour of the triangle's first vertex
// in the source mesh (the builders give all corners of a face the same ones), the other two
// only their positions. Faces meeting at a point share its vertex wherever the last corners
// allow (a box has 9 instead of 24), and each triangle keeps its winding.
struct FlatCornerMesh {
  struct Corner {
    Vec3 position;
    Vec3 normal;
    Vec4 color;
  };
  std::vector<Corner> corners;
  std::vector<std::uint32_t> indices;  // triangles of mesh, each rotated so its last corner leads
};
FlatCornerMesh ShareFlatCorners(const Mesh& mesh);

// Builders. Sizes are world units; every shape is centred on the origin unless noted.
namespace meshes {
// Faces of a box by the axis they look along; a shape resting on or against another can leave
// out the faces that are never seen (each saves two triangles per instance).
enum BoxFace : unsigned {
  kFaceMinusX = 1u << 0,
  kFacePlusX = 1u << 1,
  kFaceBottom = 1u << 2,
  kFaceTop = 1u << 3,
  kFaceMinusZ = 1u << 4,
  kFacePlusZ = 1u << 5,
  kSideFaces = kFaceMinusX | kFacePlusX | kFaceMinusZ | kFacePlusZ,
  kAllFaces = kSideFaces | kFaceBottom | kFaceTop,
  kNoBottom = kAllFaces & ~kFaceBottom,
};
MeshPtr Box(const Vec3& size, const Color& color = {}, unsigned faces = kAllFaces);
// faces: only kFaceTop and kFaceBottom count (the caps).
MeshPtr Cylinder(float radius, float height, int segments = 16, const Color& color = {},
                 unsigned faces = kAllFaces);
MeshPtr Cone(float radius, float height, int segments = 16, const Color& color = {},
             unsigned faces = kAllFaces);  // base at -h/2; kFaceBottom draws it
MeshPtr Sphere(float radius, int rings = 8, int segments = 16, const Color& color = {});
MeshPtr Quad(float width, float depth, const Color& color = {});  // horizontal, facing +y
// A pitched roof (triangular prism) of the given footprint and ridge height, ridge along z;
// without its base when it sits on walls.
MeshPtr Prism(const Vec3& size, const Color& color = {}, bool base = true);

struct MeshPart {
  MeshPtr mesh;
  Mat4 transform{1};
  Color tint{};  // multiplies the part's vertex colours
};
// One mesh out of many parts (one draw call for a whole building). Normals follow the
// inverse-transpose of each transform; a mirroring transform keeps the winding outward.
MeshPtr Merge(const std::vector<MeshPart>& parts);
}  // namespace meshes

}  // namespace engine
