// A directed graph of waypoints with the A* search that plans one walker's or car's trip.
// Keys keep the order they were added in; each neighbour list keeps the order of its edges.
// Every edge costs 1 whatever its length, and nothing is ever closed, as the game's routes
// have always been found.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "traffic/vertex.h"
#include "traffic/vertex_index.h"

namespace game {

class AdjacencyGraph {
 public:
  // The new vertex, or null (nothing changes) when a vertex already lies at the position.
  Vertex* AddVertex(engine::Vec3 position);
  // One directed edge, making the missing ends (first position1, then position2). Nothing for
  // two positions that compare equal or for an edge that exists.
  void AddEdge(engine::Vec3 position1, engine::Vec3 position2);
  // The vertex's own neighbour list; null when it is not a key / no vertex lies there.
  const std::vector<Vertex*>* GetConnectedVerticesTo(const Vertex* v1) const;
  const std::vector<Vertex*>* GetConnectedVerticesTo(engine::Vec3 position) const;
  // Drops every vertex and edge. Their storage is kept for the next trip, so a vertex of an
  // earlier fill must not be used after this.
  void ClearGraph();
  // The keys in key order.
  std::vector<const Vertex*> GetVertices() const;
  // "Vertex (x, y, z) neighbours: (..), (..)" per key, each line ending in a line break.
  std::string ToString() const;

  // The route from the vertex at startPosition to the one at endPosition, both included, as
  // the vertices' stored positions; empty when there is none or either end has no vertex.
  static std::vector<engine::Vec3> AStarSearch(const AdjacencyGraph& graph,
                                               engine::Vec3 startPosition,
                                               engine::Vec3 endPosition);
  // Parent of each reached vertex by key slot (null for the start); reached[slot] says
  // whether the map has an entry.
  struct ParentMap {
    std::vector<const Vertex*> parent;
    std::vector<char> reached;
  };
  // Positions from the start to endState, following the parent links back.
  static std::vector<engine::Vec3> GeneratePath(const ParentMap& parentMap, const Vertex* endState);

  std::size_t vertexCount() const { return count_; }

 private:
  struct Key {
    std::unique_ptr<Vertex> vertex;
    std::vector<Vertex*> neighbours;
  };
  // The search's working maps by key slot, kept between searches to save their allocations.
  struct Scratch {
    std::vector<float> cost, priority;
    std::vector<char> hasCost;
    ParentMap parents;
    std::vector<const Vertex*> open;
  };
  Vertex* GetVertexAt(engine::Vec3 position) const;  // first key in key order
  static bool CompareVertices(engine::Vec3 position1, engine::Vec3 position2);
  Vertex* Append(engine::Vec3 position);
  void AddEdgeBetween(Vertex* v1, Vertex* v2);
  static float ManhattanDiscance(const Vertex& endPos, const Vertex& position);

  std::vector<Key> keys_;  // the first count_ are the graph's keys, the rest spare storage
  std::size_t count_ = 0;
  VertexIndex index_;
  mutable Scratch scratch_;
};

}  // namespace game
