// Overlapping (trigger, other) collider pairs from one step to the next, and the enter and
// exit calls that their changes make.
#pragma once

#include <utility>
#include <vector>

namespace engine {

class ColliderBody;

class TriggerEvents {
 public:
  // Pairs with a moving side are found afresh every step: BeginStep, then Overlap for each
  // (either order; a pair may come more than once).
  void BeginStep() { current_.clear(); }
  void Overlap(ColliderBody* a, ColliderBody* b);
  // Pairs of two static colliders are reported when they change, at any time between steps.
  void StaticBegan(ColliderBody* a, ColliderBody* b);
  void StaticEnded(ColliderBody* a, ColliderBody* b);
  // OnTriggerExit for pairs that ended since the last step, then OnTriggerEnter for pairs that
  // began, on every component of both objects (each hears the other collider). A pair that
  // began and ended between two steps, or moved between the static and the moving kind, is
  // no change.
  void Dispatch();
  // Drops the collider's pairs without events: it is going away with its object.
  void Forget(const ColliderBody* c);

 private:
  // The earlier collider first. Pairs sort by their colliders' serials, so the calls come in
  // the same order in every run, whatever addresses the colliders got.
  using Pair = std::pair<ColliderBody*, ColliderBody*>;
  static Pair Ordered(ColliderBody* a, ColliderBody* b);
  static bool Before(const Pair& a, const Pair& b);
  static void Announce(std::vector<Pair>& pairs, bool enter);

  std::vector<Pair> previous_;
  std::vector<Pair> current_;
  std::vector<Pair> staticBegan_;
  std::vector<Pair> staticEnded_;
  std::vector<Pair> entered_;  // kept between steps so dispatching allocates nothing
  std::vector<Pair> exited_;
};

}  // namespace engine
