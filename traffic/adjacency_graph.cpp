// The waypoint graph and its search.
#include "traffic/adjacency_graph.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/norm.hpp>

namespace game {

using engine::Vec3;

// Positions count as the same by squared distance, strictly below the limit, so tiny float
// differences don't matter and no square root is needed.
bool AdjacencyGraph::CompareVertices(Vec3 position1, Vec3 position2) {
  return glm::distance2(position1, position2) < Vertex::kSameSquared;
}

Vertex* AdjacencyGraph::GetVertexAt(Vec3 position) const {
  const int slot = index_.Find(position);
  return slot < 0 ? nullptr : keys_[std::size_t(slot)].vertex.get();
}

// Slots below count_ are live; later ones are left over from before a ClearGraph and are refilled
// before keys_ grows. The caller must have checked that the position isn't in the graph yet.
Vertex* AdjacencyGraph::Append(Vec3 position) {
  const int slot = int(count_);
  if (count_ == keys_.size()) {
    keys_.push_back({std::make_unique<Vertex>(position), {}});
  } else {
    keys_[count_].vertex->Position_ = position;
    // A reused slot still holds the edges of its former vertex, which must not carry over.
    keys_[count_].neighbours.clear();
  }
  Vertex* v = keys_[count_++].vertex.get();
  v->slot_ = slot;
  index_.Insert(position, slot);
  return v;
}

// Null means the position already has a vertex, not that something failed.
Vertex* AdjacencyGraph::AddVertex(Vec3 position) {
  if (GetVertexAt(position)) return nullptr;
  return Append(position);
}

// Makes a one-way edge, adding whichever end is missing; a two-way road needs a second call with
// the ends swapped. Equal ends add nothing, not even a vertex.
void AdjacencyGraph::AddEdge(Vec3 position1, Vec3 position2) {
  if (CompareVertices(position1, position2)) return;
  Vertex* v1 = GetVertexAt(position1);
  Vertex* v2 = GetVertexAt(position2);
  // Growing keys_ here doesn't invalidate v1 or v2, since each Vertex sits in its own allocation.
  if (!v1) v1 = Append(position1);
  if (!v2) v2 = Append(position2);
  AddEdgeBetween(v1, v2);
}

void AdjacencyGraph::AddEdgeBetween(Vertex* v1, Vertex* v2) {
  if (v1 == v2) return;
  auto& list = keys_[v1->slot_].neighbours;
  if (std::find(list.begin(), list.end(), v2) != list.end()) return;
  list.push_back(v2);
}

const std::vector<Vertex*>* AdjacencyGraph::GetConnectedVerticesTo(const Vertex* v1) const {
  // Turns away a vertex of another graph, or one whose slot is no longer live after ClearGraph.
  if (!v1 || v1->slot_ < 0 || v1->slot_ >= int(count_) || keys_[v1->slot_].vertex.get() != v1)
    return nullptr;
  return &keys_[v1->slot_].neighbours;
}

const std::vector<Vertex*>* AdjacencyGraph::GetConnectedVerticesTo(Vec3 position) const {
  const Vertex* v = GetVertexAt(position);
  return v ? &keys_[v->slot_].neighbours : nullptr;
}

// Keeps the vertices and list storage for Append to refill, so an old Vertex pointer may later
// show a new position.
void AdjacencyGraph::ClearGraph() {
  count_ = 0;
  index_.Clear();
}

std::vector<const Vertex*> AdjacencyGraph::GetVertices() const {
  std::vector<const Vertex*> out;
  out.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) out.push_back(keys_[i].vertex.get());
  return out;
}

std::string AdjacencyGraph::ToString() const {
  std::string out;
  for (std::size_t i = 0; i < count_; ++i) {
    const Key& k = keys_[i];
    out += "Vertex " + k.vertex->ToString() + " neighbours: ";
    for (std::size_t i = 0; i < k.neighbours.size(); ++i) {
      if (i) out += ", ";
      out += k.neighbours[i]->ToString();
    }
    out += '\n';
  }
  return out;
}

float AdjacencyGraph::ManhattanDiscance(const Vertex& endPos, const Vertex& position) {
  return std::abs(endPos.Position().x - position.Position().x) +
         std::abs(endPos.Position().z - position.Position().z);
}

// Walks from the end back to the start, whose parent is null, then reverses: C, B, A becomes A, B,
// C.
std::vector<Vec3> AdjacencyGraph::GeneratePath(const ParentMap& parentMap, const Vertex* endState) {
  std::vector<Vec3> path;
  for (const Vertex* v = endState; v && parentMap.reached[v->slot_]; v = parentMap.parent[v->slot_])
    path.push_back(v->Position());
  std::reverse(path.begin(), path.end());
  return path;
}

// An empty result means an unknown end or no route; equal ends give one position. The work buffers
// belong to the graph, so searches on one graph must not overlap.
std::vector<Vec3> AdjacencyGraph::AStarSearch(const AdjacencyGraph& graph, Vec3 startPosition,
                                              Vec3 endPosition) {
  std::vector<Vec3> result;
  const Vertex* start = graph.GetVertexAt(startPosition);
  const Vertex* end = graph.GetVertexAt(endPosition);
  if (!start || !end) return result;

  const std::size_t n = graph.count_;
  Scratch& w = graph.scratch_;
  w.cost.assign(n, 0);
  w.priority.assign(n, 0);
  w.hasCost.assign(n, 0);
  w.parents.parent.assign(n, nullptr);
  w.parents.reached.assign(n, 0);
  w.open.assign(1, start);
  auto& cost = w.cost;
  auto& priority = w.priority;
  auto& hasCost = w.hasCost;
  auto& parents = w.parents;
  auto& open = w.open;
  hasCost[start->slot_] = 1;
  parents.reached[start->slot_] = 1;

  while (!open.empty()) {
    // The lowest priority; among equal ones the element nearest the front.
    const Vertex* current = open.front();
    for (const Vertex* v : open)
      if (priority[v->slot_] < priority[current->slot_]) current = v;
    // The first occurrence that equals it: no two keys are equal, so that is the same vertex.
    open.erase(std::find(open.begin(), open.end(), current));
    if (current->Equals(*end)) return GeneratePath(parents, current);
    for (const Vertex* next : graph.keys_[current->slot_].neighbours) {
      // Cost counts edges, not distance.
      const float newCost = cost[current->slot_] + 1;
      const int s = next->slot_;
      if (!hasCost[s] || newCost < cost[s]) {
        cost[s] = newCost;
        hasCost[s] = 1;
        // A vertex may be queued twice when a cheaper way turns up; the extra copy later finds
        // nothing to improve.
        open.push_back(next);
        // After 3 edges, with 2 left in x and 4 in z, the priority is 3 + 6 = 9.
        priority[s] = newCost + ManhattanDiscance(*end, *next);
        parents.parent[s] = current;
        parents.reached[s] = 1;
      }
    }
  }
  return result;
}

}  // namespace game
