// The waypoint graph: positional identity, edge order, and the search's tie-breaks and
// reopening, as trips have always been planned.
#include "traffic/adjacency_graph.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec3;
using Path = std::vector<Vec3>;

TEST(AdjacencyGraphTest, PositionsCloserThanAHundredthAreOneVertex) {
  AdjacencyGraph g;
  ASSERT_NE(g.AddVertex({1, 0, 2}), nullptr);
  EXPECT_EQ(g.AddVertex({1.005f, 0, 2.005f}), nullptr);
  EXPECT_NE(g.AddVertex({1.011f, 0, 2}), nullptr);
  const std::string before = g.ToString();
  g.AddEdge({1, 0, 2}, {1.005f, 0.002f, 2});  // the same vertex twice: nothing
  EXPECT_EQ(g.ToString(), before);
  EXPECT_EQ(g.vertexCount(), 2u);
}

TEST(AdjacencyGraphTest, EdgesAreOneWayAndAddedOnce) {
  AdjacencyGraph g;
  const Vec3 a{0, 0, 0}, b{1, 0, 0};
  g.AddEdge(a, b);
  g.AddEdge(a, b);
  ASSERT_NE(g.GetConnectedVerticesTo(a), nullptr);
  EXPECT_EQ(g.GetConnectedVerticesTo(a)->size(), 1u);
  EXPECT_TRUE(g.GetConnectedVerticesTo(b)->empty());
  EXPECT_EQ(AdjacencyGraph::AStarSearch(g, a, b), (Path{a, b}));
  EXPECT_TRUE(AdjacencyGraph::AStarSearch(g, b, a).empty());
  // No vertex at the position: none rather than an empty list.
  EXPECT_EQ(g.GetConnectedVerticesTo(Vec3{5, 0, 5}), nullptr);
  EXPECT_TRUE(AdjacencyGraph::AStarSearch(g, a, {5, 0, 5}).empty());
}

TEST(AdjacencyGraphTest, KeysAndNeighboursKeepTheirOrderInTheText) {
  AdjacencyGraph g;
  EXPECT_EQ(g.ToString(), "");
  g.AddEdge({1, 0, 2}, {1.5f, 0, 2});
  g.AddEdge({1, 0, 2}, {1, 0, 2.5f});
  g.AddVertex({-3, 0.25f, 0});
  EXPECT_EQ(g.ToString(),
            "Vertex (1.0, 0.0, 2.0) neighbours: (1.5, 0.0, 2.0), (1.0, 0.0, 2.5)\n"
            "Vertex (1.5, 0.0, 2.0) neighbours: \n"
            "Vertex (1.0, 0.0, 2.5) neighbours: \n"
            "Vertex (-3.0, 0.2, 0.0) neighbours: \n");
  const auto keys = g.GetVertices();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[3]->Position(), Vec3(-3, 0.25f, 0));
  g.ClearGraph();
  EXPECT_TRUE(g.GetVertices().empty());
}

TEST(AdjacencyGraphTest, StartEqualToEndIsTheOneStoredPosition) {
  AdjacencyGraph g;
  g.AddEdge({2, 0, 2}, {3, 0, 2});
  EXPECT_EQ(AdjacencyGraph::AStarSearch(g, {2.004f, 0, 2}, {2, 0, 2.003f}), (Path{{2, 0, 2}}));
}

// Two neighbours of equal priority: the one appended to the open list first goes first, so
// the route through it is taken even though both reach the end in two steps.
TEST(AdjacencyGraphTest, EqualPrioritiesExpandInTheOrderTheyWereOpened) {
  AdjacencyGraph g;
  const Vec3 s{0, 0, 0}, up{1, 0, 1}, down{1, 0, -1}, e{2, 0, 0};
  g.AddEdge(s, up);
  g.AddEdge(s, down);
  g.AddEdge(up, e);
  g.AddEdge(down, e);
  EXPECT_EQ(AdjacencyGraph::AStarSearch(g, s, e), (Path{s, up, e}));
  AdjacencyGraph h;  // the other edge order
  h.AddEdge(s, down);
  h.AddEdge(s, up);
  h.AddEdge(up, e);
  h.AddEdge(down, e);
  EXPECT_EQ(AdjacencyGraph::AStarSearch(h, s, e), (Path{s, down, e}));
}

// The heuristic draws the search along a three-edge way first (m is expanded at cost 3);
// the one-edge-shorter way through b is expanded afterwards, reopens m at cost 2 and becomes
// its parent, and the end is reached through it.
TEST(AdjacencyGraphTest, ACheaperWayReopensAnExpandedVertex) {
  AdjacencyGraph g;
  const Vec3 e{0, 0, 0}, m{0.5f, 0, 0}, a2{1.5f, 0, 0}, a1{2.5f, 0, 0}, b{0, 0, 2.7f}, s{3, 0, 3};
  g.AddEdge(s, a1);
  g.AddEdge(s, b);
  g.AddEdge(a1, a2);
  g.AddEdge(a2, m);
  g.AddEdge(b, m);
  g.AddEdge(m, e);
  EXPECT_EQ(AdjacencyGraph::AStarSearch(g, s, e), (Path{s, b, m, e}));
}

TEST(AdjacencyGraphTest, NoRouteAlongTheDirectedEdgesIsEmpty) {
  AdjacencyGraph g;
  g.AddEdge({0, 0, 0}, {1, 0, 0});
  g.AddEdge({2, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(AdjacencyGraph::AStarSearch(g, {0, 0, 0}, {2, 0, 0}).empty());
}

}  // namespace
}  // namespace game
