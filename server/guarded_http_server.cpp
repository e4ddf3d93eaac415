// The score server's connection loop over cpp-httplib's request parsing and routing.
#include "server/guarded_http_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include "server/guarded_stream.h"

namespace server {

namespace {

// The library's pool, counting the connections that wait for a worker: while there are any,
// idle and slow connections give theirs up sooner.
class CountingThreadPool final : public httplib::ThreadPool {
 public:
  CountingThreadPool(int workers, std::atomic<int>& waiting)
      : ThreadPool(std::size_t(workers)), waiting_(waiting) {}
  void enqueue(std::function<void()> task) override {
    waiting_.fetch_add(1, std::memory_order_relaxed);
    ThreadPool::enqueue([this, task = std::move(task)] {
      waiting_.fetch_sub(1, std::memory_order_relaxed);
      task();
    });
  }

 private:
  std::atomic<int>& waiting_;
};

}  // namespace

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits_(limits) {
  new_task_queue = [this] { return new CountingThreadPool(limits_.workers, waiting_); };
}

bool GuardedHttpServer::process_and_close_socket(socket_t socket) {
  GuardedStream stream(socket, limits_, waiting_);
  const auto stopped = [this] { return svr_sock_ == INVALID_SOCKET; };
  bool ok = true;
  for (std::size_t served = 0;
       served < limits_.keepAliveRequests && stream.WaitForRequest(stopped); ++served) {
    bool clientCloses = false;
    const bool last = served + 1 == limits_.keepAliveRequests;
    ok = process_request(stream, last, clientCloses, {});
    // The rest of a request that broke a bound is never read, so the connection ends here.
    if (stream.brokeLimit()) {
      stream.AnswerBrokenLimit();
      break;
    }
    if (!ok || clientCloses) break;
  }
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
  return ok;
}

}  // namespace server
