// Hostile loopback clients of a score server, for its tests and its load program: connections
// that stay idle, clients that trickle a request byte by byte (slowloris), over-long targets and
// headers, and a flood of posts with a bad digest. Each kind runs on threads of its own until
// Stop(), a time cap or a connection cap, whichever comes first; nothing ever sleeps, every wait
// is for the server (its answer, or its closing the connection) and bounded.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/time.h>

namespace server {

// A socket connected to 127.0.0.1:port with send and receive timeouts, or -1.
int ConnectLoopback(int port, timeval timeout);

struct AbuseMix {
  int idleConnections = 40;    // connect and send nothing
  int slowClients = 40;        // a request line that never ends, one byte per 50 ms
  int oversizedClients = 2;    // targets of 12 KiB and 1 MiB, 2,000 headers
  int badDigestClients = 4;    // kept-alive posts signed with the wrong key, one after another
  std::chrono::seconds cap{60};
  long connectionsPerThread = 20000;
};

class ServerAbuse {
 public:
  ServerAbuse(int port, AbuseMix mix = {});
  ~ServerAbuse();  // stops and joins
  ServerAbuse(const ServerAbuse&) = delete;
  ServerAbuse& operator=(const ServerAbuse&) = delete;

  void Stop();
  // Waits (bounded) until done holds, looked at whenever a count below changes.
  bool WaitFor(const std::function<bool(const ServerAbuse&)>& done,
               std::chrono::milliseconds timeout);
  // Connections opened so far by the idle and the slow clients.
  long heldConnections() const { return held_; }
  // Connections the server ended while they were idle or trickling.
  long droppedByServer() const { return dropped_; }
  // Oversized requests answered 414 or 431, or cut off before they were all sent.
  long oversizedRefused() const { return oversizedRefused_; }
  // Bad-digest posts answered 403.
  long badDigestsRefused() const { return badDigestsRefused_; }

 private:
  void Hold(bool trickle);
  void SendOversized();
  void PostBadDigests();
  bool running() const;
  void Count(std::atomic<long>& counter);

  const int port_;
  const AbuseMix mix_;
  const std::chrono::steady_clock::time_point end_;
  std::atomic<bool> stop_{false};
  std::atomic<long> held_{0}, dropped_{0}, oversizedRefused_{0}, badDigestsRefused_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> threads_;
};

}  // namespace server
