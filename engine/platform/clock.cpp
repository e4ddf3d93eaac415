// The real wall clock.
#include "engine/platform/clock.h"

namespace engine {

std::chrono::system_clock::time_point SystemClock::Now() const {
  return std::chrono::system_clock::now();
}

}  // namespace engine
