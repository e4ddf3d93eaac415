// Child processes by fork and exec, their output read through a pipe.
#include "tests/server/child_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace server {

namespace {

// Starts a program as a child process, gathers its standard output and error in one text, and ends
// it. Start looks the program up, opens one pipe for the output and one to stop the reader, forks,
// and leaves a thread in Read that appends to text_. WaitForOutput and Output look at that text
// under mutex_, which also guards closed_. Wait reaps the child, stops the thread and closes the
// pipes, and must come before another Start.
std::string FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string candidate = std::string(rest.substr(0, colon)) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return {};
}

}  // namespace

// Port 0 in the zeroed address lets the kernel choose a free port, which getsockname reads back.
// The socket is closed again, so the number is not reserved for the caller.
int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// True means the fork worked. If execv fails, the child ends with status 127, which shows up in
// Wait().
bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         std::string& error) {
  if (running()) {
    error = "already running (Wait() first)";
    return false;
  }
  const std::string path = FindProgram(program);
  if (path.empty()) {
    error = program + " was not found (is it installed? scripts/setup.sh installs it)";
    return false;
  }
  int out[2], stop[2];
  // The close-on-exec flag keeps the pipe ends out of the new program; the copies made by dup2
  // lose it and stay open as its output.
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (pipe2(stop, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    close(out[0]);
    close(out[1]);
    return false;
  }
  // Everything the child needs is built before fork: after it, only async-signal-safe calls.
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();

  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // nothing outlives a test that crashed
    // If the parent died before prctl took effect, no signal would come; a changed parent id shows
    // that.
    if (getppid() != parent) _exit(127);
    sigset_t none;
    sigemptyset(&none);
    // A blocked signal mask and an ignored SIGPIPE would both survive execv, so they are reset.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &fallback, nullptr);
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held this write end, the reader would never see the end of the output.
  close(out[1]);
  if (pid < 0) {
    error = std::strerror(errno);
    close(out[0]);
    close(stop[0]);
    close(stop[1]);
    return false;
  }
  pid_ = pid;
  output_ = out[0];
  stopRead_ = stop[0];
  stopWrite_ = stop[1];
  {
    std::lock_guard lock(mutex_);
    text_.clear();
    closed_ = false;
  }
  reader_ = std::thread([this] { Read(); });
  return true;
}

void ChildProcess::Read() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{output_, POLLIN, 0}, {stopRead_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Output first, so all of it is read before a stop is noticed.
    if (fds[0].revents) {
      const ssize_t n = read(output_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::lock_guard lock(mutex_);
      text_.append(buffer, std::size_t(n));
      changed_.notify_all();
      continue;
    }
    if (fds[1].revents) break;
  }
  std::lock_guard lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

bool ChildProcess::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Also wakes once the reader has closed, as no more text can come, so a child that exits early
  // does not cost the whole timeout.
  changed_.wait_for(lock, timeout,
                    [&] { return closed_ || text_.find(text) != std::string::npos; });
  return text_.find(text) != std::string::npos;
}

std::string ChildProcess::Output() const {
  std::lock_guard lock(mutex_);
  return text_;
}

bool ChildProcess::Signal(int signal) const { return running() && kill(pid_, signal) == 0; }

int ChildProcess::Wait() {
  int status = 0;
  if (pid_ > 0) {
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (reader_.joinable()) {
    const char stop = 1;
    // A process started by the child may still hold the output pipe open, so the reader would not
    // see its end; the byte wakes it.
    [[maybe_unused]] const ssize_t written = write(stopWrite_, &stop, 1);
    reader_.join();
    for (int* fd : {&output_, &stopRead_, &stopWrite_}) {
      close(*fd);
      *fd = -1;
    }
  }
  // A death by signal follows the shell's convention: SIGKILL, 9, gives 137. Without a child,
  // status stays 0 and so does the result.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ChildProcess::~ChildProcess() {
  // Wait also runs when the child can no longer be signalled but the reader is still there:
  // destroying a joinable thread ends the program.
  if (Signal(SIGKILL) || reader_.joinable()) Wait();
}

}  // namespace server
