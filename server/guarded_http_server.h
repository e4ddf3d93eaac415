// cpp-httplib's server with our own connection loop, so that long requests, idle connections
// and clients that trickle their bytes cannot keep valid requests from being answered.
#pragma once

#include <httplib.h>

#include <atomic>

#include "server/connection_limits.h"

namespace server {

class GuardedHttpServer final : public httplib::Server {
 public:
  explicit GuardedHttpServer(ConnectionLimits limits = {});

 private:
  // Runs on a worker for each accepted connection: its requests within the limits, then closes.
  bool process_and_close_socket(socket_t socket) override;

  const ConnectionLimits limits_;
  std::atomic<int> waiting_{0};  // accepted connections queued for a worker
};

}  // namespace server
