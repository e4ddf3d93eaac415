// Repeating timers, run by the frame loop in order of their due time.
#include "engine/loop/timers.h"

#include <algorithm>

namespace engine {

// Holds timers unsorted and lets Tick pick the earliest due one each round. First delays count
// from now_, the time of the last Tick. Cancelling only sets a flag, because a callback may cancel
// while Tick is using indexes; flagged timers are erased when Tick ends.
TimerId Timers::Repeat(double first, double every, std::function<void()> fn, ObjectHandle owner,
                       std::string name) {
  const bool hasOwner = owner.get() != nullptr;
  timers_.push_back(Timer{next_, now_ + first, every, std::move(fn), owner, hasOwner,
                          std::move(name)});
  return next_++;
}

void Timers::Cancel(TimerId id) {
  for (auto& t : timers_)
    if (t.id == id) t.cancelled = true;
}

void Timers::CancelAll(const ObjectHandle& owner) {
  for (auto& t : timers_)
    if (t.hasOwner && t.owner == owner) t.cancelled = true;
}

void Timers::CancelByName(const ObjectHandle& owner, const std::string& name) {
  for (auto& t : timers_)
    if (t.hasOwner && t.owner == owner && t.name == name) t.cancelled = true;
}

bool Timers::IsActive(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.id == id && !t.cancelled; });
}

bool Timers::IsActive(const ObjectHandle& owner, const std::string& name) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
    return t.hasOwner && t.owner == owner && t.name == name && !t.cancelled;
  });
}

void Timers::Tick(double now) {
  now_ = now;
  // A call may add or cancel timers; index-based so additions are safe.
  constexpr int kMaxCatchUp = 1000;
  // Each round makes at most one call, so a late timer catches up: due at 1.0, every 0.5, now 2.2
  // fires three times and is next due at 2.5. Past the cap, what is still due waits for the next
  // Tick.
  for (int round = 0; round < kMaxCatchUp; ++round) {
    std::size_t best = timers_.size();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
      Timer& t = timers_[i];
      if (t.cancelled) continue;
      if (t.hasOwner && !t.owner) {
        t.cancelled = true;
        continue;
      }
      // The strict comparison gives equal due times to the timer added first.
      if (t.due <= now && (best == timers_.size() || t.due < timers_[best].due)) best = i;
    }
    if (best == timers_.size()) break;
    Timer& t = timers_[best];
    std::function<void()> fn = t.fn;  // the call may grow the vector
    // Settled before the call, since t may dangle after it; an interval of 0 or less means the
    // timer fires once.
    if (t.every > 0)
      t.due += t.every;
    else
      t.cancelled = true;
    fn();
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const Timer& t) { return t.cancelled; }),
                timers_.end());
}

}  // namespace engine
