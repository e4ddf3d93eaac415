// Repeating timers: first call after `first` seconds, then every `every` seconds (game time).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {

using TimerId = std::uint64_t;

class Timers {
 public:
  // every <= 0 makes a one-shot. A timer with an owner stops when the owner is destroyed.
  TimerId Repeat(double first, double every, std::function<void()> fn, ObjectHandle owner = {},
                 std::string name = {});
  TimerId After(double seconds, std::function<void()> fn, ObjectHandle owner = {}) {
    return Repeat(seconds, 0, std::move(fn), owner);
  }
  void Cancel(TimerId id);
  void CancelAll(const ObjectHandle& owner);
  void CancelByName(const ObjectHandle& owner, const std::string& name);
  bool IsActive(TimerId id) const;
  bool IsActive(const ObjectHandle& owner, const std::string& name) const;
  void Clear() { timers_.clear(); }

  // Called by the loop with the current game time: runs every due call in time order,
  // catching up when a long frame covers several periods.
  void Tick(double now);

 private:
  struct Timer {
    TimerId id;
    double due;
    double every;
    std::function<void()> fn;
    ObjectHandle owner;
    bool hasOwner;
    std::string name;
    bool cancelled = false;
  };
  std::vector<Timer> timers_;
  TimerId next_ = 1;
  double now_ = 0;
};

}  // namespace engine
