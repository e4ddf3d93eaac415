// Whether a remote store answers: one log line when it stops and one when it is back (never
// one per request), and while it is down one probe per retry interval, so every other request
// fails at once instead of waiting out a timeout.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

class StoreHealth {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Kind { Refused, Normal, Probe };
  struct Attempt {
    Kind kind;
    std::uint64_t generation;  // when it began
  };

  // name appears in the log lines (never a secret).
  StoreHealth(std::string name, Clock::duration retryInterval);

  // Whether a request may use the store now: Normal while it answers; while down, Probe for one
  // caller once the retry interval has passed, Refused for all others.
  Attempt Begin();
  // The outcome of an attempt that Begin() allowed. Only a probe ends an outage, and an
  // attempt that began before the last outage cannot start another: requests still under way
  // when the store went away end in any order.
  void Succeeded(Attempt attempt);
  void Failed(Attempt attempt, std::string_view why);

  bool down() const { return down_.load(std::memory_order_acquire); }
  // Bumped when an outage starts; connections made in an earlier generation are dropped.
  std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

 private:
  const std::string name_;
  const Clock::duration retryInterval_;
  std::atomic<bool> down_{false};
  std::atomic<std::uint64_t> generation_{0};
  std::mutex mutex_;  // guards the fields below
  bool probing_ = false;
  Clock::time_point downSince_;
  Clock::time_point nextProbe_;
  std::uint64_t refused_ = 0;  // requests turned away in this outage
};

}  // namespace server
