// Triangles per template: the table that shows where the city's vertex work goes, and the
// budgets that keep a storey cheap enough for a full city on a software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <glm/geometric.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/content/content_fixture.h"

namespace content {
namespace {

class TriangleCountTest : public ContentTest {
 protected:
  // Every triangle of the template, or only those of its "Roof" child (which a storey under
  // another one leaves off).
  std::size_t Triangles(const std::string& name, bool roofOnly = false) {
    std::size_t n = 0;
    for (auto* r : Renderers(name))
      if (r->mesh && (!roofOnly || r->object().name == "Roof")) n += r->mesh->indices.size() / 3;
    return n;
  }
  // Beyond the renderers' detail distances: their distant meshes where they have them.
  std::size_t DistantTriangles(const std::string& name) {
    std::size_t n = 0;
    for (auto* r : Renderers(name)) {
      const engine::MeshPtr& mesh = r->distantMesh ? r->distantMesh : r->mesh;
      if (mesh) n += mesh->indices.size() / 3;
    }
    return n;
  }
  std::vector<engine::MeshRenderer*> Renderers(const std::string& name) {
    std::vector<engine::MeshRenderer*> renderers;
    Make(name).GetComponentsInChildren(renderers, true);
    return renderers;
  }
};

// Prints every template's count, near and beyond the detail distances, heaviest first (run
// with --gtest_filter=*Triangle* to read it).
TEST_F(TriangleCountTest, TableOfEveryTemplate) {
  std::vector<std::pair<std::size_t, std::string>> rows;
  for (const std::string& name : Templates().Names()) rows.push_back({Triangles(name), name});
  std::sort(rows.rbegin(), rows.rend());
  std::printf("%-26s %9s %6s %8s\n", "template", "triangles", "roof", "distant");
  for (const auto& [n, name] : rows)
    std::printf("%-26s %9zu %6zu %8zu\n", name.c_str(), n, Triangles(name, true),
                DistantTriangles(name));
  EXPECT_GT(rows.front().first, 0u);
}

// A storey the city repeats by the thousand: one cell's building stays under a budget that
// keeps a full city's default view near 130k triangles; two-cell ones get four cells' worth.
TEST_F(TriangleCountTest, BuildingStoreysStayWithinBudget) {
  constexpr std::size_t kPerCell = 220;
  for (const auto& b : kBuildings) {
    if (!b.stacks) continue;
    const std::size_t budget = kPerCell * std::size_t(b.cells * b.cells);
    EXPECT_LE(Triangles(b.name), budget) << b.name;
    EXPECT_LE(Triangles(std::string(b.name) + ".floor"), budget) << b.name << ".floor";
  }
}

// Far off (the wide view, a zoomed-out player) the storeys with a far look stand by the
// hundred: walls, a plain roof and banded glass.
TEST_F(TriangleCountTest, DistantStoreysStayWithinBudget) {
  constexpr std::size_t kPerCell = 64;
  for (const auto& b : kBuildings) {
    if (!b.stacks) continue;
    for (const std::string& name : {std::string(b.name), std::string(b.name) + ".floor"}) {
      engine::MeshRenderer* body = Make(name).GetComponent<engine::MeshRenderer>();
      if (!body || !body->distantMesh) continue;
      EXPECT_LE(DistantTriangles(name), kPerCell * std::size_t(b.cells * b.cells)) << name;
    }
  }
}

// Up to a couple of hundred sites stand in a growing city's view at once, each with its crane;
// from the opening view on they draw their simpler shapes, and with the whole map in view their
// farthest ones.
TEST_F(TriangleCountTest, SiteMarkerStaysWithinBudget) {
  EXPECT_LE(Triangles("site.marker"), 420u);
  EXPECT_LE(DistantTriangles("site.marker"), 140u);
  std::size_t farthest = 0;  // the whole map in view
  for (auto* r : Renderers("site.marker"))
    if (r->farMesh) farthest += r->farMesh->indices.size() / 3;
  EXPECT_LE(farthest, 80u);
}

// Facing area of a mesh's triangles, and how many of them turn to the ground.
struct Faces {
  float area = 0;
  int downward = 0;
};
Faces FacesOf(const engine::Mesh& mesh) {
  Faces f;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const engine::Vec3 a = mesh.vertices[mesh.indices[i]].position;
    const engine::Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
    const engine::Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
    f.area += glm::length(glm::cross(b - a, c - a)) / 2;
    f.downward += engine::FaceNormal(a, b, c).y < -0.99f;
  }
  return f;
}

// A distant form swaps in for its near one as the camera pulls back: it must be lighter, keep
// to the same bounds (or the shape jumps or its footprint shrinks), and turn no face to the
// ground: the camera never looks up, so such a face is a flipped one that leaves a hole. Far
// glass merges panes into bands, never leaves one out.
TEST_F(TriangleCountTest, DistantFormsAreLighterAndStandWhereTheNearOnesDo) {
  constexpr float kSlack = 0.03f;
  const auto check = [](const engine::Mesh& near, const engine::Mesh& far, bool glass) {
    EXPECT_LT(far.indices.size(), near.indices.size());
    for (int axis = 0; axis < 3; ++axis) {
      SCOPED_TRACE("axis " + std::to_string(axis));
      EXPECT_GE(far.boundsMin[axis], near.boundsMin[axis] - kSlack);
      EXPECT_LE(far.boundsMax[axis], near.boundsMax[axis] + kSlack);
      // A mast may go (a pixel wide far off); the footprint stays.
      if (axis != 1) {
        EXPECT_GE(far.boundsMax[axis] - far.boundsMin[axis],
                  0.8f * (near.boundsMax[axis] - near.boundsMin[axis]));
      }
    }
    EXPECT_EQ(FacesOf(far).downward, 0);
    if (glass) {
      EXPECT_GE(FacesOf(far).area, FacesOf(near).area * 0.999f);
    }
  };
  for (const std::string& name : Templates().Names()) {
    for (auto* r : Renderers(name)) {
      const bool glass = r->object().name == "Windows";
      if (r->distantMesh) {
        SCOPED_TRACE(name + " " + r->object().name + " distant");
        check(*r->mesh, *r->distantMesh, glass);
      }
      if (r->farMesh) {  // lighter again than the form it follows
        SCOPED_TRACE(name + " " + r->object().name + " far");
        check(r->distantMesh ? *r->distantMesh : *r->mesh, *r->farMesh, glass);
        EXPECT_GT(r->farDistance, r->detailDistance.value_or(0.f));
      }
    }
  }
}

}  // namespace
}  // namespace content
