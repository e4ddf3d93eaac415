// Starting, crashing, pausing and stopping a private redis-server.
#include "tests/server/redis_instance.h"

#include <csignal>

namespace server {

namespace {

// Runs a private redis-server as a child process and reports it started only after it has printed
// its ready line and answered a PING. The first start looks for a port by trial; once one works it
// is kept in port_, and later starts go back to it and to dir_, so address and data outlive a Kill
// or Stop. StartOn makes a new ChildProcess for each try and refuses while the present one still
// runs.
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr int kPortAttempts = 5;  // a free port may be taken by someone else before Redis binds

}  // namespace

bool RedisInstance::Start(std::string& error) {
  if (port_ > 0) return StartOn(port_, error);
  for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
    const int port = FreeLoopbackPort();
    if (StartOn(port, error)) {
      // Set only on success: after a failed first start port_ stays -1, so the next Start searches
      // again.
      port_ = port;
      return true;
    }
  }
  return false;
}

bool RedisInstance::StartOn(int port, std::string& error) {
  if (process_ && process_->running()) {
    error = "redis-server is already running";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  process_ = std::make_unique<ChildProcess>();
  // No configuration file: only these settings, whatever the machine's redis.conf says.
  const std::vector<std::string> args = {"--port",        std::to_string(port),
                                         "--bind",        "127.0.0.1",
                                         "--dir",         dir_.string(),
                                         "--appendonly",  "yes",
                                         "--appendfsync", "everysec",
                                         "--save",        "",
                                         "--daemonize",   "no",
                                         "--logfile",     ""};
  if (!process_->Start("redis-server", args, error)) return false;
  if (!process_->WaitForOutput("Ready to accept connections", kStartTimeout)) {
    // Killed before the wait, since a server that hangs without exiting would never end by itself.
    // The process object stays, so its output can go into the error.
    process_->Signal(SIGKILL);
    process_->Wait();
    error = "redis-server did not start: " + process_->Output();
    return false;
  }
  auto connection = RedisConnection::Open({"127.0.0.1", port, 0}, std::chrono::seconds(2),
                                          std::chrono::seconds(2), error);
  if (connection && !connection->Run({{"PING"}}, error).empty()) return true;
  Kill();
  return false;
}

void RedisInstance::Kill() {
  // Null until a first start. No SIGCONT is needed here, as SIGKILL ends a paused process too.
  if (!process_) return;
  process_->Signal(SIGKILL);
  process_->Wait();
}

void RedisInstance::Stop() {
  // The destructor calls this even when nothing was ever started.
  if (!process_) return;
  process_->Signal(SIGCONT);  // a paused server cannot act on SIGTERM
  process_->Signal(SIGTERM);
  process_->Wait();
}

void RedisInstance::Pause() {
  if (process_) process_->Signal(SIGSTOP);
}

void RedisInstance::Resume() {
  if (process_) process_->Signal(SIGCONT);
}

}  // namespace server
