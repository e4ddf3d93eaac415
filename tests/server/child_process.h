// A child program of a test or of the load program. Its output (stdout and stderr together) is
// gathered by a reader thread, so the caller waits for a line it prints instead of sleeping. A
// child still running is killed when this object goes, or when the thread that started it ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace server {

// A loopback port that was free a moment ago (the kernel hands out a fresh one each time).
int FreeLoopbackPort();

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts program (a path, or a name looked up in PATH) with args; false and error otherwise.
  bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error);
  // True once the output holds text; false when the child closed its output first or the
  // timeout passed.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  std::string Output() const;
  bool Signal(int signal) const;
  // Waits for the child to end: its exit code, or 128 + the signal that ended it.
  int Wait();
  bool running() const { return pid_ > 0; }

 private:
  void Read();

  pid_t pid_ = -1;
  int output_ = -1;                     // read end of the child's stdout and stderr
  int stopWrite_ = -1, stopRead_ = -1;  // tells the reader to end (a grandchild may hold output_)
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string text_;
  bool closed_ = false;
};

}  // namespace server
