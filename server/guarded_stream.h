// One connection of the score server as cpp-httplib reads and writes it, with the bounds of
// ConnectionLimits enforced: a byte budget and a deadline per request, an idle wait that ends
// early while other connections wait for a worker.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>

#include "server/connection_limits.h"

namespace server {

class GuardedStream final : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;

  // waiting counts the connections queued for a worker. The socket stays the caller's.
  GuardedStream(int socket, const ConnectionLimits& limits, const std::atomic<int>& waiting);

  // Waits for the first byte of the next request and starts its budget and deadline. False
  // when the client closed, stopped() holds, or the connection stayed idle too long.
  bool WaitForRequest(const std::function<bool()>& stopped);
  // The request broke a bound before the library could answer it: answers 408, 414 or 431
  // (unless an answer was already written) and the connection must close.
  bool brokeLimit() const { return overBudget_ || timedOut_; }
  void AnswerBrokenLimit();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  bool busy() const { return waiting_.load(std::memory_order_relaxed) > 0; }
  // Reads what has arrived into the buffer, waiting until the request's deadline; the bytes
  // read, 0 when the client closed, -1 on an error or the deadline.
  ssize_t Fill();
  // recv without waiting into the empty buffer: > 0 bytes, 0 closed, -1 nothing yet or error.
  ssize_t Receive();

  const int socket_;
  const ConnectionLimits& limits_;
  const std::atomic<int>& waiting_;
  char buffer_[4096];
  std::size_t begin_ = 0, end_ = 0;  // unread bytes of buffer_
  // The request under way.
  Clock::time_point requestStart_;
  std::size_t consumed_ = 0;
  bool sawLineEnd_ = false;  // its request line is complete
  bool wrote_ = false;
  bool overBudget_ = false;
  bool timedOut_ = false;
};

}  // namespace server
