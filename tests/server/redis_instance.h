// A redis-server of a test or of the load program: on a free loopback port, its data in a
// directory of the caller, the append-only file on (written before each answer, flushed to disk
// every second), so killing it loses nothing it answered. Stopped when this object goes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/redis_connection.h"
#include "tests/server/child_process.h"

namespace server {

class RedisInstance {
 public:
  explicit RedisInstance(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~RedisInstance() { Stop(); }
  RedisInstance(const RedisInstance&) = delete;
  RedisInstance& operator=(const RedisInstance&) = delete;

  // Starts it, or starts it again on the same port and data after Kill or Stop, and waits
  // (bounded) until it answers PING; false and error otherwise.
  bool Start(std::string& error);
  void Kill();    // SIGKILL, as a crash
  void Stop();    // SIGTERM and wait: a clean shutdown
  void Pause();   // SIGSTOP: connections are taken but nothing is answered
  void Resume();  // SIGCONT

  RedisAddress address() const { return {"127.0.0.1", port_, 0}; }
  std::string url() const { return ToUrl(address()); }
  std::string Output() const { return process_ ? process_->Output() : std::string(); }

 private:
  bool StartOn(int port, std::string& error);

  std::filesystem::path dir_;
  int port_ = -1;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace server
