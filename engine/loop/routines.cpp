// Routine scheduler: resumes the innermost awaited routine of each chain when its wait ends.
#include "engine/loop/routines.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine {

namespace {
// Drives chains of coroutines, each owned through its root handle in entries_. Start runs a
// routine to its first wait; await_transform records that wait in the promise, reading the clock
// through g_current; Tick tests the wait and resumes. An awaited child lives in its parent's
// coroutine frame, so destroying a root releases the whole chain.
thread_local const Routines* g_current = nullptr;

// Restores the previous scheduler rather than null, because a routine may start another one and
// then go on to its own wait.
struct CurrentScope {
  const Routines* saved;
  explicit CurrentScope(const Routines* r) : saved(g_current) { g_current = r; }
  ~CurrentScope() { g_current = saved; }
};

Routine::Wait& WaitOf(Routine::Handle h) { return h.promise().wait; }
}  // namespace

const Routines* Routines::current() { return g_current; }

void Routine::promise_type::unhandled_exception() {
  // The exception goes no further: the routine counts as ended, and a parent awaiting it resumes
  // as after a normal end.
  log::Error("A routine ended with an exception");
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait.kind = Wait::Frame;
  // Tick needs a larger count, so a wait begun during Update of frame 7 is not met by that frame's
  // Tick but by frame 8's.
  wait.frame = g_current ? g_current->time().frameCount : 0;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  const Time* t = g_current ? &g_current->time() : nullptr;
  wait.kind = s.unscaled ? Wait::UnscaledTime : Wait::Time;
  wait.until = (t ? (s.unscaled ? t->unscaledTime : t->time) : 0) + s.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait.kind = Wait::Predicate;
  wait.ready = std::move(w.ready);
  return {};
}

RoutineId Routines::Start(Routine routine, ObjectHandle owner) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  const RoutineId id = next_++;
  // Whether an owner existed is stored now, because later a destroyed owner and no owner would
  // both read as null.
  entries_.push_back(Entry{id, h, owner, owner.get() != nullptr});
  Resume(h);
  return id;
}

void Routines::Resume(Routine::Handle h) {
  CurrentScope scope(this);
  WaitOf(h).kind = Routine::Wait::None;
  h.resume();
}

void Routines::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id && e.root) {
      e.root.destroy();
      // The entry stays until Tick sweeps it, since erasing here would shift the indexes of a Tick
      // in progress.
      e.root = {};
    }
}

void Routines::StopAll(const ObjectHandle& owner) {
  for (auto& e : entries_)
    if (e.hasOwner && e.owner == owner && e.root) {
      e.root.destroy();
      e.root = {};
    }
}

bool Routines::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.id == id && e.root && !e.root.done();
  });
}

void Routines::Clear() {
  for (auto& e : entries_)
    if (e.root) e.root.destroy();
  entries_.clear();
}

void Routines::Tick() {
  const std::size_t n = entries_.size();  // routines started now run their first step already
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.root || e.root.done()) continue;
    if (e.hasOwner && !e.owner) {
      e.root.destroy();
      e.root = {};
      continue;
    }
    // Only the innermost routine has a wait to test; if the root awaits A and A awaits B, B's wait
    // decides.
    Routine::Handle inner = e.root;
    while (inner.promise().child) inner = inner.promise().child;
    const Routine::Wait& w = WaitOf(inner);
    bool ready = false;
    switch (w.kind) {
      case Routine::Wait::None: ready = true; break;
      case Routine::Wait::Frame: ready = time_->frameCount > w.frame; break;
      case Routine::Wait::Time: ready = time_->time >= w.until; break;
      case Routine::Wait::UnscaledTime: ready = time_->unscaledTime >= w.until; break;
      case Routine::Wait::Predicate: ready = !w.ready || w.ready(); break;
    }
    if (ready) Resume(inner);  // entries_ may grow here; `e` is not used afterwards
  }
  // Checks roots, not the handles resumed above: a child that ends hands control straight to its
  // parent, so resuming a child can finish the root.
  for (auto& e : entries_)
    if (e.root && e.root.done()) {
      e.root.destroy();
      e.root = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return !e.root; }),
                 entries_.end());
}

}  // namespace engine
