// Mesh builders, Merge and shared flat corners: counts, outward normals and winding, closed
// volumes, bounds, tints, and what each triangle's leading corner carries.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {
namespace {

// cross(c - a, b - a): the outward direction of a counter-clockwise triangle in our
// left-handed frame, written out here rather than taken from FaceNormal.
Vec3 WindingNormal(const Mesh& m, std::size_t t) {
  // t is an offset into indices, not a triangle number, so callers step it by 3. The result stays
  // unnormalized: its length is twice the triangle's area, which lets ExpectOutwardFaces spot
  // collapsed triangles and gives EnclosedVolume its weights.
  const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
             c = m.vertices[m.indices[t + 2]].position;
  return glm::cross(c - a, b - a);
}

// Each triangle's vertex normals match its winding and face away from the given centre.
void ExpectOutwardFaces(const Mesh& m, const Vec3& centre, const std::string& name) {
  // A failed ASSERT leaves only this helper; the calling test carries on with its next check.
  ASSERT_EQ(m.indices.size() % 3, 0u) << name;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 area = WindingNormal(m, t);
    // This has to come before the normalize below: a zero-area triangle would divide by zero, and
    // the NaN direction would hide the real cause behind failures in the later comparisons.
    ASSERT_GT(glm::length(area), 1e-6f) << name << " degenerate triangle " << t / 3;
    const Vec3 winding = glm::normalize(area);
    Vec3 middle(0);
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = m.vertices[m.indices[t + k]];
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f) << name;
      // A dot product of 0.999 allows about 2.6 degrees, so the builders must give flat normals.
      // Smooth ones would fail: at the corners of an 8-sided cylinder they lean 22.5 degrees off
      // the side, a dot product of about 0.92.
      EXPECT_GT(glm::dot(v.normal, winding), 0.999f) << name << " triangle " << t / 3;
      middle += v.position / 3.f;
    }
    // Positive only when the centre lies behind the face's plane. The check therefore suits convex
    // shapes with the given centre inside; a correct mesh with a dent, or one placed away from the
    // centre, could fail it.
    EXPECT_GT(glm::dot(winding, middle - centre), 0) << name << " triangle " << t / 3;
  }
}

// Divergence theorem: positive and equal to the solid's volume only if the surface is closed
// and every face is wound outward.
float EnclosedVolume(const Mesh& m) {
  float volume = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.vertices[m.indices[t]].position;
    // The signed volume of the tetrahedron from the origin to this triangle; any corner would do
    // for a, since all three lie in the same plane. For the 2 x 4 x 6 box, each x face adds 24 * 1
    // / 3 = 8, and so do the y and z faces, giving 6 * 8 = 48.
    volume += glm::dot(a, WindingNormal(m, t)) / 6.f;
  }
  return volume;
}

struct ShapeCase {
  std::string name;
  MeshPtr mesh;
  std::size_t vertices, triangles;
  float volume;  // 0: open surface
};

// The expected counts assume that faces share no vertices, since each needs its own normal, and
// that an n-cornered cap takes n vertices and n - 2 triangles. The 8-sided cylinder thus has 32 +
// 16 = 48 vertices and 16 + 12 = 28 triangles. Volumes are those of the faceted solid, not of the
// round one.
std::vector<ShapeCase> Shapes() {
  const float pi = glm::pi<float>();
  // Eight triangles between two unit radii 45 degrees apart, each 0.5 * sin(45) in area: about
  // 2.83 in all, against 3.14 for the full circle.
  const float octagon = 0.5f * 8 * std::sin(2 * pi / 8);  // area of the unit-radius octagon
  return {
      {"box", meshes::Box({2, 4, 6}), 24, 12, 48},
      {"cylinder", meshes::Cylinder(1, 2, 8), 8 * 4 + 2 * 8, 8 * 2 + 2 * 6, octagon * 2},
      {"cone", meshes::Cone(1, 3, 8), 8 * 3 + 8, 8 + 6, octagon * 3 / 3},
      {"flat cone", meshes::Cone(4, 0.5f, 6), 6 * 3 + 6, 6 + 4,
       0.5f * 6 * 16 * std::sin(pi / 3) * 0.5f / 3},
      {"sphere", meshes::Sphere(1, 4, 8), 2 * 8 * 3 + 2 * 8 * 4, 2 * 8 + 2 * 8 * 2, 0},
      {"prism", meshes::Prism({2, 1, 4}), 4 + 2 * 4 + 2 * 3, 2 + 2 * 2 + 2, 2 * 1 * 4 / 2.f},
  };
}

TEST(MeshBuilders, SolidsAreClosedWithOutwardFaces) {
  for (const ShapeCase& s : Shapes()) {
    const Mesh& m = *s.mesh;
    EXPECT_EQ(m.vertices.size(), s.vertices) << s.name;
    EXPECT_EQ(m.indices.size(), s.triangles * 3) << s.name;
    ExpectOutwardFaces(m, Vec3(0), s.name);
    // Rows with volume 0 skip this check. The sphere is one of them; its volume is measured in
    // SphereIsClosedAndApproachesTheBall.
    if (s.volume > 0) {
      EXPECT_NEAR(EnclosedVolume(m), s.volume, 1e-3f * s.volume) << s.name;
    }
  }
}

// A box keeps exactly the faces named, each as two triangles facing its own way; caps and
// bases left out leave only the sides.
TEST(MeshBuilders, LeftOutFacesAreExactlyTheOnesNotNamed) {
  // The order must match the bits of the face mask, as entry n is compared with the box built from
  // 1u << n: bit 0 is -x, bit 3 is +y, bit 5 is +z.
  const Vec3 directions[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (unsigned bit = 0; bit < 6; ++bit) {
    const MeshPtr only = meshes::Box({2, 4, 6}, {}, 1u << bit);
    const MeshPtr without = meshes::Box({2, 4, 6}, {}, meshes::kAllFaces & ~(1u << bit));
    ASSERT_EQ(only->indices.size(), 6u) << bit;
    ASSERT_EQ(without->indices.size(), 30u) << bit;
    for (const Vertex& v : only->vertices) EXPECT_EQ(v.normal, directions[bit]) << bit;
    for (const Vertex& v : without->vertices) EXPECT_NE(v.normal, directions[bit]) << bit;
    ExpectOutwardFaces(*without, Vec3(0), "box without face " + std::to_string(bit));
  }
  struct Open {
    std::string name;
    MeshPtr mesh;
    std::size_t triangles;
    // The comparison is strict, so shapes with upright sides, whose normals have y at about 0, get
    // a little slack with -0.01. The cone's sides all lean upward and can be held to 0. A base
    // left in by mistake would show up with y = -1.
    float lowestNormalY;  // no remaining face looks further down than this
  };
  const Open open[] = {
      {"cylinder, no caps", meshes::Cylinder(1, 2, 8, {}, 0), 16, -0.01f},
      {"cylinder, top only", meshes::Cylinder(1, 2, 8, {}, meshes::kFaceTop), 16 + 6, -0.01f},
      {"cone, no base", meshes::Cone(1, 3, 8, {}, 0), 8, 0},
      {"roof, no base", meshes::Prism({2, 1, 4}, {}, false), 6, -0.01f},
  };
  for (const Open& o : open) {
    EXPECT_EQ(o.mesh->indices.size(), o.triangles * 3) << o.name;
    ExpectOutwardFaces(*o.mesh, Vec3(0), o.name);
    for (const Vertex& v : o.mesh->vertices) EXPECT_GT(v.normal.y, o.lowestNormalY) << o.name;
  }
}

TEST(MeshBuilders, SphereIsClosedAndApproachesTheBall) {
  const MeshPtr coarse = meshes::Sphere(2, 4, 8);
  const MeshPtr fine = meshes::Sphere(2, 24, 48);
  ExpectOutwardFaces(*fine, Vec3(0), "fine sphere");
  // The 8 is the radius cubed, so the ball holds about 33.5 and the 3% tolerance is about 1. Flat
  // faces between points on a sphere cut off some volume, and a finer grid cuts off less, hence
  // coarse below fine.
  const float ball = 4.f / 3 * glm::pi<float>() * 8;
  EXPECT_GT(EnclosedVolume(*coarse), 0);
  EXPECT_LT(EnclosedVolume(*coarse), EnclosedVolume(*fine));
  EXPECT_NEAR(EnclosedVolume(*fine), ball, 0.03f * ball);
}

TEST(MeshBuilders, QuadFacesUpAndCarriesItsColour) {
  const Color green(0.2f, 0.8f, 0.3f);
  const MeshPtr quad = meshes::Quad(4, 2, green);
  const Mesh& q = *quad;
  ASSERT_EQ(q.vertices.size(), 4u);
  ASSERT_EQ(q.indices.size(), 6u);
  for (std::size_t t = 0; t < 6; t += 3) EXPECT_GT(glm::normalize(WindingNormal(q, t)).y, 0.999f);
  for (const Vertex& v : q.vertices) {
    EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    EXPECT_EQ(v.color, green.vec());
  }
  // The first size runs along x and the second along z, both centred on the origin: 4 by 2 gives
  // -2..2 and -1..1, with no thickness in y.
  EXPECT_EQ(q.boundsMin, Vec3(-2, 0, -1));
  EXPECT_EQ(q.boundsMax, Vec3(2, 0, 1));
}

TEST(MeshBuilders, BoundsFollowTheShapes) {
  const MeshPtr box = meshes::Box({2, 4, 6});
  EXPECT_EQ(box->boundsMin, Vec3(-1, -2, -3));
  EXPECT_EQ(box->boundsMax, Vec3(1, 2, 3));
  const MeshPtr cone = meshes::Cone(1, 3, 16);
  EXPECT_FLOAT_EQ(cone->boundsMin.y, -1.5f);  // base at -h/2
  EXPECT_FLOAT_EQ(cone->boundsMax.y, 1.5f);
  EXPECT_NEAR(cone->boundsMax.z, 1, 1e-5f);
  const MeshPtr roof = meshes::Prism({2, 1, 4});
  EXPECT_EQ(roof->boundsMin, Vec3(-1, -0.5f, -2));
  EXPECT_EQ(roof->boundsMax, Vec3(1, 0.5f, 2));

  Mesh empty;
  // A stale value is planted first, so the test fails if ComputeBounds returns early on a mesh
  // without vertices instead of resetting its box to zero.
  empty.boundsMin = Vec3(5);
  empty.ComputeBounds();
  EXPECT_EQ(empty.boundsMin, Vec3(0));
  EXPECT_EQ(empty.boundsMax, Vec3(0));
}

TEST(MeshBuilders, PrismRidgeRunsAlongZ) {
  const MeshPtr roof = meshes::Prism({2, 1, 4});
  for (const Vertex& v : roof->vertices) {
    // The prism is 1 high and centred, so its base is at y = -0.5 and only ridge vertices are
    // above 0.
    if (v.position.y > 0) {
      EXPECT_EQ(v.position.x, 0) << "the ridge sits above the centre line";
    }
  }
}

TEST(MeshMerge, AppliesTransformsAndTints) {
  const Mat4 lifted = glm::translate(Mat4(1), {10, 1, 0});
  const Color red(1, 0, 0), half(0.5f, 0.5f, 0.5f, 1);
  // One part brings its own colour under a default tint, the other a default colour under a grey
  // tint, so each half of the result shows that the default leaves the other value unchanged.
  auto merged = meshes::Merge(
      {{meshes::Box({2, 2, 2}, red), Mat4(1), Color()}, {meshes::Box({2, 2, 2}), lifted, half}});
  ASSERT_EQ(merged->vertices.size(), 48u);
  ASSERT_EQ(merged->indices.size(), 72u);
  // Parts must keep their order: the first 24 vertices are the red box, with x up to 1, and the
  // next 24 the lifted one, with x from 10 - 1 = 9.
  for (std::size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(merged->vertices[i].color, red.vec());
    EXPECT_LE(merged->vertices[i].position.x, 1);
  }
  for (std::size_t i = 24; i < 48; ++i) {
    EXPECT_EQ(merged->vertices[i].color, half.vec());
    EXPECT_GE(merged->vertices[i].position.x, 9);
  }
  // Each box has 36 indices. The second box's must be shifted by the 24 vertices ahead of them, or
  // its triangles would be drawn from the first box's corners.
  for (std::size_t i = 36; i < 72; ++i) EXPECT_GE(merged->indices[i], 24u) << "indices offset";
  EXPECT_EQ(merged->boundsMin, Vec3(-1, -1, -1));
  EXPECT_EQ(merged->boundsMax, Vec3(11, 2, 1));
}

// Uneven scaling tilts normals that are transformed like positions, and a mirror reverses the
// winding, so Merge must handle both. The mirrored case has determinant -2: without a winding flip
// the prism's volume of 4 would come out as -8. No case moves the origin, so it stays a valid
// centre for ExpectOutwardFaces.
TEST(MeshMerge, NormalsStayOutwardUnderSkewAndMirror) {
  const Mat4 I(1);
  const struct {
    std::string name;
    Mat4 transform;
  } cases[] = {
      {"rotated and stretched",
       glm::scale(glm::rotate(I, glm::radians(30.f), Vec3(0, 0, 1)), Vec3(3, 0.5f, 1))},
      {"sheared by rotate-scale-rotate", glm::rotate(I, 0.7f, Vec3(1, 0, 0)) *
                                             glm::scale(I, Vec3(1, 4, 1)) *
                                             glm::rotate(I, 0.5f, Vec3(0, 0, 1))},
      {"mirrored", glm::scale(I, Vec3(-1, 1, 2))},
  };
  for (const auto& c : cases) {
    auto merged = meshes::Merge({{meshes::Prism({2, 1, 4}), c.transform, Color()}});
    ExpectOutwardFaces(*merged, Vec3(0), c.name);
    EXPECT_GT(EnclosedVolume(*merged), 0) << c.name;
  }
}

// Each shared triangle is a rotation of the original one (same corners, same winding) whose
// last corner carries the original's normal and colour.
void ExpectFaithfulCorners(const Mesh& m, const FlatCornerMesh& shared, const std::string& name) {
  ASSERT_EQ(shared.indices.size(), m.indices.size()) << name;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const FlatCornerMesh::Corner* c[3];
    for (int k = 0; k < 3; ++k) {
      ASSERT_LT(shared.indices[t + k], shared.corners.size()) << name;
      c[k] = &shared.corners[shared.indices[t + k]];
    }
    // In a flat-shaded mesh all three vertices of a triangle carry the same normal and colour, so
    // the first one can speak for the face.
    const Vertex& original = m.vertices[m.indices[t]];
    EXPECT_EQ(c[2]->normal, original.normal) << name << " triangle " << t / 3;
    EXPECT_EQ(c[2]->color, original.color) << name << " triangle " << t / 3;
    bool rotation = false;
    // Tries the three rotations of the original. Corners A, B, C stored as B, C, A match at r = 1,
    // while the swapped A, C, B matches at no r, which is how a reversed winding is caught.
    // Positions are compared exactly, so they must be copied, not recomputed.
    for (int r = 0; r < 3; ++r) {
      bool same = true;
      for (int k = 0; k < 3; ++k)
        same = same && c[k]->position == m.vertices[m.indices[t + (k + r) % 3]].position;
      rotation = rotation || same;
    }
    EXPECT_TRUE(rotation) << name << " triangle " << t / 3 << " lost its corners or winding";
  }
}

TEST(ShareFlatCorners, KeepsEveryFaceAndLeadsItWithItsOwnLook) {
  const Mat4 I(1);
  const MeshPtr house = meshes::Merge({
      {meshes::Box({3, 2, 3}), glm::translate(I, {0, 1, 0}), Color(0.9f, 0.9f, 0.8f)},
      {meshes::Prism({3.4f, 1.4f, 3.4f}), glm::translate(I, {0, 2.7f, 0}), Color(0.7f, 0.3f, 0.2f)},
  });
  const struct {
    std::string name;
    MeshPtr mesh;
    // A face here is a whole flat side, not a triangle. The box has 8 points, 6 sides and 12
    // triangles; a limit of 10 is reachable only if triangles on the same side share a leading
    // corner.
    std::size_t mostCorners;  // about one per point or per face, whichever is more
  } cases[] = {
      {"box", meshes::Box({2, 4, 6}), 10},
      {"cylinder", meshes::Cylinder(1, 2, 10), 24},
      {"cone", meshes::Cone(1, 3, 10), 12},
      {"prism", meshes::Prism({2, 1, 4}), 7},
      {"sphere", meshes::Sphere(1, 6, 12), 80},  // 62 points, 72 faces
      {"two-colour house", house, 26},
  };
  for (const auto& c : cases) {
    const FlatCornerMesh shared = ShareFlatCorners(*c.mesh);
    ExpectFaithfulCorners(*c.mesh, shared, c.name);
    EXPECT_LE(shared.corners.size(), c.mostCorners) << c.name;
  }
}

TEST(ShareFlatCorners, CornersAreCopiedOnlyWhenFacesOutnumberThem) {
  // A tetrahedron: four faces on four points, each point on three faces. Every face can lead
  // with a point of its own, so no copies are needed.
  Mesh tetra;
  const Vec3 p[] = {{0, 1, 0}, {-1, -1, -1}, {1, -1, -1}, {0, -1, 1}};
  const int faces[][3] = {{0, 2, 1}, {0, 3, 2}, {0, 1, 3}, {1, 2, 3}};
  for (const auto& f : faces) {
    const Vec3 n = FaceNormal(p[f[0]], p[f[1]], p[f[2]]);
    for (int k = 0; k < 3; ++k) {
      tetra.indices.push_back(std::uint32_t(tetra.vertices.size()));
      tetra.vertices.push_back({p[f[k]], n, Vec4(1)});
    }
  }
  const FlatCornerMesh shared = ShareFlatCorners(tetra);
  ExpectFaithfulCorners(tetra, shared, "tetrahedron");
  // Four different normals need four different leading corners, and there are just four points, so
  // every point has to lead exactly one face. A careless choice that uses up a point another face
  // needed would force a fifth corner.
  EXPECT_EQ(shared.corners.size(), 4u);

  // An octahedron: eight faces on six points, so two faces at least must lead with a copy.
  Mesh octa;
  const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) {
        const Vec3 a = axes[0] * sx, b = axes[1] * sy, c = axes[2] * sz;
        const Vec3 outward = a + b + c;
        // Negating one axis mirrors the triangle, so half of the eight octants need two corners
        // swapped to face outward. With all signs positive the cross product is (-1, -1, -1), its
        // dot product with outward is -3, and b and c change places.
        const bool flip = glm::dot(glm::cross(c - a, b - a), outward) < 0;
        const Vec3 q[3] = {a, flip ? c : b, flip ? b : c};
        const Vec3 n = FaceNormal(q[0], q[1], q[2]);
        for (const Vec3& corner : q) {
          octa.indices.push_back(std::uint32_t(octa.vertices.size()));
          octa.vertices.push_back({corner, n, Vec4(1)});
        }
      }
  const FlatCornerMesh sharedOcta = ShareFlatCorners(octa);
  ExpectFaithfulCorners(octa, sharedOcta, "octahedron");
  // Eight distinct normals need at least eight leading corners. The upper limit leaves room for
  // two more than that minimum, so the test does not demand a perfect assignment.
  EXPECT_GE(sharedOcta.corners.size(), 8u);
  EXPECT_LE(sharedOcta.corners.size(), 10u);
}

TEST(ShareFlatCorners, EmptyMeshGivesNothing) {
  const FlatCornerMesh shared = ShareFlatCorners(Mesh{});
  EXPECT_TRUE(shared.corners.empty());
  EXPECT_TRUE(shared.indices.empty());
}

}  // namespace
}  // namespace engine
