// Reads and writes of one score server connection within its byte budget and deadlines.
#include "server/guarded_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace server {

namespace {

// Waits are cut into slices this long, so a wait sees a change of pressure or a stop soon.
constexpr auto kSlice = std::chrono::milliseconds(50);

// Rounds up and keeps the result between 1 and 50 ms: 0.3 ms left gives 1, so the loop does not
// spin on a zero timeout, and 1200 ms left gives 50.
int SliceMs(GuardedStream::Clock::duration left) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left);
  return int(std::clamp(ms, std::chrono::milliseconds(1), kSlice).count());
}

// An error or hang-up also counts as ready, and the next recv or send then reports it. A timeout
// and an interrupted poll both give false.
bool PollFor(int socket, short events, int timeoutMs) {
  pollfd p{socket, events, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

// Another address family gives an empty ip and leaves the port as it was.
void IpAndPort(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

GuardedStream::GuardedStream(int socket, const ConnectionLimits& limits,
                             const std::atomic<int>& waiting)
    : socket_(socket), limits_(limits), waiting_(waiting) {}

bool GuardedStream::WaitForRequest(const std::function<bool()>& stopped) {
  const auto idleSince = Clock::now();
  // Bytes left over from the last read already belong to the next request, so it starts without
  // waiting.
  while (begin_ == end_) {
    if (stopped()) return false;
    // Worked out anew for each slice: a connection idle for 200 ms is within the 5 s limit, but
    // ends at the next check once others wait for a worker.
    const auto limit =
        idleSince + (busy() ? limits_.idleTimeoutBusy : limits_.keepAliveTimeout);
    const auto now = Clock::now();
    if (now >= limit) return false;
    // Only 0 means the client is gone; -1 means nothing came after all, and the wait goes on.
    if (PollFor(socket_, POLLIN, SliceMs(limit - now)) && Receive() == 0) return false;
  }
  // Idle time is not charged to the request: its clock starts when its first bytes are in the
  // buffer.
  requestStart_ = Clock::now();
  consumed_ = 0;
  sawLineEnd_ = wrote_ = overBudget_ = timedOut_ = false;
  return true;
}

void GuardedStream::AnswerBrokenLimit() {
  if (wrote_) return;  // the library answered (400) already
  // A timeout takes precedence. Otherwise a line end already read means the request line was
  // complete, so the headers or body used up the budget.
  const char* answer =
      timedOut_     ? "HTTP/1.1 408 Request Timeout\r\n"
      : sawLineEnd_ ? "HTTP/1.1 431 Request Header Fields Too Large\r\n"
                    : "HTTP/1.1 414 URI Too Long\r\n";
  const std::string text = std::string(answer) + "Content-Length: 0\r\nConnection: close\r\n\r\n";
  write(text.data(), text.size());
}

bool GuardedStream::is_readable() const {
  return begin_ != end_ || PollFor(socket_, POLLIN, 0);
}

bool GuardedStream::is_writable() const {
  return PollFor(socket_, POLLOUT, int(limits_.writeTimeout.count()));
}

ssize_t GuardedStream::read(char* ptr, size_t size) {
  // The budget counts bytes handed to the parser, not bytes received, so a following request in
  // the buffer is not charged to this one.
  if (consumed_ >= limits_.maxRequestBytes) {
    overBudget_ = true;
    return -1;
  }
  // Refilled only when empty, because Receive writes from the start of the buffer.
  if (begin_ == end_) {
    const ssize_t filled = Fill();
    if (filled <= 0) return filled;
  }
  // With 16000 of 16384 bytes used and 2000 buffered, a read of 4096 gets 384.
  const std::size_t n = std::min({size, end_ - begin_, limits_.maxRequestBytes - consumed_});
  std::memcpy(ptr, buffer_ + begin_, n);
  sawLineEnd_ = sawLineEnd_ || std::memchr(buffer_ + begin_, '\n', n);
  begin_ += n;
  consumed_ += n;
  return ssize_t(n);
}

ssize_t GuardedStream::Fill() {
  for (;;) {
    // Measured from the request's start, so new bytes do not extend it. A request 600 ms old times
    // out as soon as others wait.
    const auto limit =
        requestStart_ + (busy() ? limits_.requestTimeoutBusy : limits_.requestTimeout);
    const auto now = Clock::now();
    if (now >= limit) {
      timedOut_ = true;
      return -1;
    }
    if (!PollFor(socket_, POLLIN, SliceMs(limit - now))) continue;
    const ssize_t n = Receive();
    if (n >= 0) return n;
  }
}

ssize_t GuardedStream::Receive() {
  // MSG_DONTWAIT keeps the worker from blocking past its deadline when poll reported data that is
  // not there.
  const ssize_t n = ::recv(socket_, buffer_, sizeof buffer_, MSG_DONTWAIT);
  if (n > 0) {
    begin_ = 0;
    end_ = std::size_t(n);
    return n;
  }
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return -1;
  return 0;  // closed, or reset: nothing more will come
}

ssize_t GuardedStream::write(const char* ptr, size_t size) {
  // The limit covers one call. A partial send returns its count, and the caller sends the rest
  // under a new limit.
  const auto limit = Clock::now() + limits_.writeTimeout;
  for (;;) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would by default
    // end the whole process.
    const ssize_t n = ::send(socket_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) {
      wrote_ = wrote_ || n > 0;
      return n;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
    const auto now = Clock::now();
    if (now >= limit) return -1;
    PollFor(socket_, POLLOUT,
            int(std::chrono::ceil<std::chrono::milliseconds>(limit - now).count()));
  }
}

void GuardedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // If the lookup fails, ip and port keep the caller's values.
  if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    IpAndPort(address, ip, port);
}

void GuardedStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    IpAndPort(address, ip, port);
}

}  // namespace server
