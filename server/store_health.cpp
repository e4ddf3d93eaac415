// Outage tracking of a remote store: the log lines at its start and end, and probe pacing.
#include "server/store_health.h"

#include "engine/platform/log.h"

namespace server {

StoreHealth::StoreHealth(std::string name, Clock::duration retryInterval)
    : name_(std::move(name)), retryInterval_(retryInterval) {}

StoreHealth::Attempt StoreHealth::Begin() {
  if (!down()) return Attempt::Normal;
  std::lock_guard lock(mutex_);
  if (!down_.load(std::memory_order_relaxed)) return Attempt::Normal;
  const auto now = Clock::now();
  if (probing_ || now < nextProbe_) {
    ++refused_;
    return Attempt::Refused;
  }
  probing_ = true;
  return Attempt::Probe;
}

void StoreHealth::Succeeded(Attempt attempt) {
  if (attempt == Attempt::Normal && !down()) return;
  std::lock_guard lock(mutex_);
  if (attempt == Attempt::Probe) probing_ = false;
  if (!down_.load(std::memory_order_relaxed)) return;
  down_.store(false, std::memory_order_release);
  const double seconds = std::chrono::duration<double>(Clock::now() - downSince_).count();
  engine::log::Info("Score store {} answers again after {:.1f} s ({} requests answered 503)",
                    name_, seconds, refused_ + 1);
}

void StoreHealth::Failed(Attempt attempt, std::string_view why) {
  std::lock_guard lock(mutex_);
  const auto now = Clock::now();
  if (attempt == Attempt::Probe) probing_ = false;
  nextProbe_ = now + retryInterval_;
  if (down_.load(std::memory_order_relaxed)) {
    ++refused_;
    return;
  }
  down_.store(true, std::memory_order_release);
  generation_.fetch_add(1, std::memory_order_acq_rel);
  downSince_ = now;
  refused_ = 0;
  engine::log::Error("Score store {} does not answer ({}); answering 503 until it is back", name_,
                     why);
}

}  // namespace server
