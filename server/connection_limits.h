// What one connection may cost the score server: bytes per request, how long a request may take
// to arrive, how long an idle connection keeps its worker, how many workers there are.
#pragma once

#include <chrono>
#include <cstddef>

namespace server {

struct ConnectionLimits {
  using Ms = std::chrono::milliseconds;

  // Each connection holds one worker while it is open. 32 is the Redis store's pool bound and
  // far more than SQLite's one writer needs; idle connections give theirs up when it is wanted.
  int workers = 32;
  // The request line, the headers and any body together (the game's requests are GETs of a few
  // hundred bytes). A target over the library's own 8 KiB line limit is answered 414; past
  // this budget the rest is never read: 414 within the request line, else 400 or 431, and the
  // connection closes.
  std::size_t maxRequestBytes = 16 * 1024;
  // From a request's first byte to its last: a client that trickles its request (slowloris)
  // loses the connection then, however steadily the bytes come.
  Ms requestTimeout{2000};
  // The same while other connections wait for a worker.
  Ms requestTimeoutBusy{500};
  // Idle between requests (and before the first), nobody waiting for a worker.
  Ms keepAliveTimeout{5000};
  // Idle while other connections wait for a worker: long enough for a client's next request
  // to follow its last answer.
  Ms idleTimeoutBusy{100};
  // One write of an answer; answers fit the socket buffer, so only a dead client waits this.
  Ms writeTimeout{5000};
  std::size_t keepAliveRequests = 10000;
};

}  // namespace server
