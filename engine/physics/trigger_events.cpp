// Trigger pair bookkeeping: sorted pair sets, their differences, and the calls to components.
#include "engine/physics/trigger_events.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/collider.h"
#include "engine/physics/collider_body.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Turns the overlaps reported in a step into enter and exit calls by comparing them with the set
// kept from the step before. Reports gather in lists, Dispatch sorts and diffs them and folds in
// the static changes, and Announce calls the components. Reported pairs pass through Ordered, so
// the same two bodies compare equal whichever way round they came. After Dispatch current_ holds
// the older set, so BeginStep must run before the next overlaps are added.
TriggerEvents::Pair TriggerEvents::Ordered(ColliderBody* a, ColliderBody* b) {
  return b->serial < a->serial ? Pair(b, a) : Pair(a, b);
}

bool TriggerEvents::Before(const Pair& a, const Pair& b) {
  return std::pair(a.first->serial, a.second->serial) < std::pair(b.first->serial, b.second->serial);
}

void TriggerEvents::Overlap(ColliderBody* a, ColliderBody* b) { current_.push_back(Ordered(a, b)); }

void TriggerEvents::StaticBegan(ColliderBody* a, ColliderBody* b) {
  staticBegan_.push_back(Ordered(a, b));
}

void TriggerEvents::StaticEnded(ColliderBody* a, ColliderBody* b) {
  staticEnded_.push_back(Ordered(a, b));
}

void TriggerEvents::Dispatch() {
  std::sort(current_.begin(), current_.end(), Before);
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  entered_.clear();
  exited_.clear();
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                      std::back_inserter(entered_), Before);
  std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                      std::back_inserter(exited_), Before);
  std::swap(previous_, current_);
  entered_.insert(entered_.end(), staticBegan_.begin(), staticBegan_.end());
  exited_.insert(exited_.end(), staticEnded_.begin(), staticEnded_.end());
  // Emptied before any handler runs, so static changes that handlers report wait for the next
  // Dispatch.
  staticBegan_.clear();
  staticEnded_.clear();

  // An exit and an enter of the same pair cancel out.
  std::sort(entered_.begin(), entered_.end(), Before);
  std::sort(exited_.begin(), exited_.end(), Before);
  // Walks both sorted lists together, one enter cancelling one exit. A pair with serials (2, 5)
  // that turns from moving to static is in exited_ through the diff and in entered_ through
  // StaticBegan, so both entries are blanked and nobody is called.
  for (auto e = entered_.begin(), x = exited_.begin(); e != entered_.end() && x != exited_.end();) {
    if (Before(*e, *x)) {
      ++e;
    } else if (Before(*x, *e)) {
      ++x;
    } else {
      *e++ = {nullptr, nullptr};
      *x++ = {nullptr, nullptr};
    }
  }
  Announce(exited_, /*enter=*/false);
  Announce(entered_, /*enter=*/true);
}

void TriggerEvents::Announce(std::vector<Pair>& pairs, bool enter) {
  const auto tell = [enter](ColliderBody& self, ColliderBody& other) {
    const auto& components = self.collider().object().components();
    // By index: a handler may add components to its object.
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (enter)
        components[i]->OnTriggerEnter(other.collider());
      else
        components[i]->OnTriggerExit(other.collider());
    }
  };
  // Entries are re-read after each call: Forget clears them if a handler removes a collider.
  for (const Pair& p : pairs) {
    if (p.first) tell(*p.first, *p.second);
    if (p.first) tell(*p.second, *p.first);
  }
}

void TriggerEvents::Forget(const ColliderBody* c) {
  const auto involves = [c](const Pair& p) { return p.first == c || p.second == c; };
  // Without this a later Dispatch would diff or announce pairs that still point to the departed
  // body.
  for (auto* list : {&previous_, &current_, &staticBegan_, &staticEnded_})
    std::erase_if(*list, involves);
  // Blanked, not erased, because Announce may be iterating one of these lists when a handler leads
  // here.
  for (auto* list : {&entered_, &exited_})
    for (Pair& p : *list)
      if (involves(p)) p = {nullptr, nullptr};
}

}  // namespace engine
