// The local wall clock (dates shown to the player, real-time rewards), replaceable in tests.
#pragma once

#include <chrono>
#include <memory>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;
};

class SystemClock : public WallClock {
 public:
  std::chrono::system_clock::time_point Now() const override;
};

// A clock that moves only when told; starts at the given time point (the epoch by default).
class FakeClock : public WallClock {
 public:
  explicit FakeClock(std::chrono::system_clock::time_point start = {}) : now_(start) {}
  std::chrono::system_clock::time_point Now() const override { return now_; }
  void Set(std::chrono::system_clock::time_point now) { now_ = now; }
  // Any duration that converts exactly, e.g. std::chrono::seconds{90} or hours{24}.
  void Advance(std::chrono::system_clock::duration by) { now_ += by; }

 private:
  std::chrono::system_clock::time_point now_;
};

// Another clock moved on by an offset: lets a scripted run skip ahead in wall-clock time.
class OffsetClock : public WallClock {
 public:
  explicit OffsetClock(std::shared_ptr<WallClock> base) : base_(std::move(base)) {}
  std::chrono::system_clock::time_point Now() const override { return base_->Now() + offset_; }
  void Advance(std::chrono::system_clock::duration by) { offset_ += by; }

 private:
  std::shared_ptr<WallClock> base_;
  std::chrono::system_clock::duration offset_{};
};

}  // namespace engine
