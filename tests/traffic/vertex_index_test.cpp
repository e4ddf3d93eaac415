// The graph's position index must find exactly the vertex a scan of the keys in key order
// finds: near cell edges, with two keys both near the query, far out and after a clear.
#include "traffic/vertex_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/norm.hpp>
#include <limits>
#include <random>

#include "traffic/adjacency_graph.h"

namespace game {
namespace {

using engine::Vec3;

// The first key in key order less than 0.01 away: what the index stands in for.
int ScanFor(const std::vector<Vec3>& keys, Vec3 p) {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (glm::distance2(p, keys[i]) < Vertex::kSameSquared) return int(i);
  return -1;
}

struct Case {
  const char* what;
  std::vector<Vec3> keys;
  Vec3 query;
};

TEST(VertexIndexTest, FindsWhatAScanInKeyOrderFinds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"same cell", {{1.2f, 0, 1.2f}}, {1.205f, 0, 1.2f}},
      {"just inside across an x edge", {{0.995f, 0, 3.2f}}, {1.004f, 0, 3.2f}},
      {"just outside across an x edge", {{0.995f, 0, 3.2f}}, {1.0051f, 0, 3.2f}},
      {"across a z edge, below zero", {{-2.3f, 0, -0.503f}}, {-2.3f, 0, -0.496f}},
      {"across zero", {{-0.004f, 0, 0.1f}}, {0.004f, 0, 0.1f}},
      {"diagonally across a corner", {{1.496f, 0.05f, 2.496f}}, {1.503f, 0.05f, 2.503f}},
      {"diagonal just too far", {{1.495f, 0, 2.495f}}, {1.503f, 0, 2.503f}},
      {"height counts", {{4, 0.0f, 4}}, {4, 0.0099f, 4}},
      {"height too far", {{4, 0.0f, 4}}, {4, 0.0101f, 4}},
      // Two keys 0.015 apart both within 0.01 of the query: the earlier key wins, though the
      // later one shares the query's cell.
      {"earlier key across the edge", {{0.993f, 0, 5.2f}, {1.008f, 0, 5.2f}}, {1.0005f, 0, 5.2f}},
      {"earlier key in the same cell", {{1.008f, 0, 5.2f}, {0.993f, 0, 5.2f}}, {1.0005f, 0, 5.2f}},
      {"far out", {{3e7f, 0, 1}, {2, 0, 2}}, {3e7f, 0, 1.005f}},
      {"far query, near keys", {{2, 0, 2}}, {3e7f, 0, 2}},
      {"not a number", {{2, 0, 2}}, {nan, 0, 2}},
      {"empty", {}, {0, 0, 0}},
  };
  VertexIndex index;
  for (const Case& c : cases) {
    index.Clear();  // the storage of the case before is reused
    for (std::size_t i = 0; i < c.keys.size(); ++i) index.Insert(c.keys[i], int(i));
    EXPECT_EQ(index.Find(c.query), ScanFor(c.keys, c.query)) << c.what;
  }
}

TEST(VertexIndexTest, AgreesWithTheScanOnPointsCrowdedAtCellEdges) {
  // Keys and queries within 0.03 of half-unit lines, so most lookups straddle an edge; the
  // index grows several times on the way.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> line(-8, 8);
  std::uniform_real_distribution<float> off(-0.03f, 0.03f), y(0, 0.012f);
  auto nearEdge = [&] {
    return Vec3(line(rng) * 0.5f + off(rng), y(rng), line(rng) * 0.5f + off(rng));
  };
  VertexIndex index;
  int found = 0;
  for (int round = 0; round < 3; ++round) {
    std::vector<Vec3> keys;
    index.Clear();
    for (int i = 0; i < 3000; ++i) {
      const Vec3 p = nearEdge();
      const int expected = ScanFor(keys, p);
      ASSERT_EQ(index.Find(p), expected) << "round " << round << " point " << i;
      if (expected < 0) {  // as AddVertex does: only a position without a vertex is added
        index.Insert(p, int(keys.size()));
        keys.push_back(p);
      } else {
        ++found;
      }
    }
  }
  EXPECT_GT(found, 300);  // the crowd makes the near misses and hits the test is about
}

TEST(VertexIndexTest, ARefilledGraphIsTheGraphOfAFreshOne) {
  // A reused graph (spare vertices and index storage from a larger fill) builds the same
  // text and finds the same routes as a new one.
  auto fill = [](AdjacencyGraph& g, float shift) {
    for (int i = 0; i < 40; ++i) {
      const Vec3 a{i * 0.5f + shift, 0, 1}, b{i * 0.5f + 0.5f + shift, 0, 1};
      g.AddEdge(a, b);
      g.AddEdge(b + Vec3(0.004f, 0, 0), a);  // the same two vertices, the other way
    }
  };
  AdjacencyGraph reused, fresh;
  fill(reused, 0.25f);
  for (int i = 0; i < 30; ++i) reused.AddVertex({100.f + i, 0, 0});
  reused.ClearGraph();
  fill(reused, -0.003f);
  fill(fresh, -0.003f);
  EXPECT_EQ(reused.ToString(), fresh.ToString());
  EXPECT_EQ(reused.vertexCount(), 41u);
  const Vec3 from{-0.003f, 0, 1}, to{19.997f, 0, 1};
  EXPECT_EQ(AdjacencyGraph::AStarSearch(reused, from, to),
            AdjacencyGraph::AStarSearch(fresh, from, to));
  EXPECT_EQ(AdjacencyGraph::AStarSearch(reused, from, to).size(), 41u);
  EXPECT_EQ(reused.GetConnectedVerticesTo(Vec3{100, 0, 0}), nullptr);  // gone with the clear
}

}  // namespace
}  // namespace game
