// The wait that a score routine awaits while its HTTP request is in flight.
#pragma once

#include "engine/loop/routine.h"
#include "engine/platform/http_client.h"

namespace game {

// The caller keeps the request (its shared_ptr) alive across the wait. The predicate holds a
// reference, not a shared_ptr copy: GCC 12 miscounts shared_ptr copies captured in a
// co_await temporary and frees the request early.
inline engine::WaitUntil Finished(const engine::HttpRequest& request) {
  return engine::WaitUntil{[&request] { return request.done(); }};
}

}  // namespace game
