// The scheduler of routines: started by components, resumed by the frame loop.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/loop/time.h"
#include "engine/scene/handle.h"

namespace engine {

using RoutineId = std::uint64_t;

class Routines {
 public:
  explicit Routines(const Time& time) : time_(&time) {}
  ~Routines() { Clear(); }
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // Runs the routine at once up to its first wait. With an owner, it ends when the owner is
  // destroyed.
  RoutineId Start(Routine routine, ObjectHandle owner = {});
  void Stop(RoutineId id);
  void StopAll(const ObjectHandle& owner);
  bool IsRunning(RoutineId id) const;
  std::size_t count() const { return entries_.size(); }
  void Clear();

  // Called by the frame loop once per frame after Update.
  void Tick();

  // The scheduler resuming right now (awaiters read the clock through it).
  static const Routines* current();
  const Time& time() const { return *time_; }

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle root;
    ObjectHandle owner;
    bool hasOwner;
  };
  void Resume(Routine::Handle h);
  const Time* time_;
  std::vector<Entry> entries_;
  RoutineId next_ = 1;
};

}  // namespace engine
