// Outage tracking of a remote store: the log lines at its start and end, and probe pacing.
#include "server/store_health.h"

#include "engine/platform/log.h"

namespace server {

// Decides which requests may try the store. Callers hand the Attempt from Begin back to Succeeded
// or Failed: a failed Normal attempt starts an outage, and a successful probe ends it. down_ and
// generation_ are read without the lock but changed only under mutex_.
StoreHealth::StoreHealth(std::string name, Clock::duration retryInterval)
    : name_(std::move(name)), retryInterval_(retryInterval) {}

StoreHealth::Attempt StoreHealth::Begin() {
  if (!down()) return {Kind::Normal, generation()};
  std::lock_guard lock(mutex_);
  const std::uint64_t generation = generation_.load(std::memory_order_relaxed);
  // Checked again under the lock, as a probe may have just ended the outage.
  if (!down_.load(std::memory_order_relaxed)) return {Kind::Normal, generation};
  if (probing_ || Clock::now() < nextProbe_) {
    ++refused_;
    return {Kind::Refused, generation};
  }
  probing_ = true;
  return {Kind::Probe, generation};
}

void StoreHealth::Succeeded(Attempt attempt) {
  if (attempt.kind != Kind::Probe) return;
  std::lock_guard lock(mutex_);
  probing_ = false;
  if (!down_.load(std::memory_order_relaxed)) return;
  down_.store(false, std::memory_order_release);
  const double seconds = std::chrono::duration<double>(Clock::now() - downSince_).count();
  // The added 1 is the failure that began the outage, where refused_ was set to 0: with four
  // refusals and one failed probe, 6 is logged.
  engine::log::Info("Score store {} answers again after {:.1f} s ({} requests answered 503)", name_,
                    seconds, refused_ + 1);
}

void StoreHealth::Failed(Attempt attempt, std::string_view why) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  if (down_.load(std::memory_order_relaxed)) {
    if (attempt.kind == Kind::Probe) {
      probing_ = false;
      nextProbe_ = now + retryInterval_;
    }
    ++refused_;
    return;
  }
  // An attempt begun in generation 0 that fails after the outage of generation 1 has ended is
  // ignored here.
  if (attempt.generation != generation_.load(std::memory_order_relaxed)) return;  // stale
  nextProbe_ = now + retryInterval_;
  down_.store(true, std::memory_order_release);
  generation_.fetch_add(1, std::memory_order_acq_rel);
  downSince_ = now;
  refused_ = 0;
  engine::log::Error("Score store {} does not answer ({}); answering 503 until it is back", name_,
                     why);
}

}  // namespace server
