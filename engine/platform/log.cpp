// Process-wide log: formats a line with its level word and sends it to every sink.
#include "engine/platform/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

// Lines may come from the loader thread as well as the frame loop.
struct Sinks {
  std::mutex mutex;
  std::FILE* file = nullptr;  // owned; closed by SetFile
  std::vector<std::string>* capture = nullptr;
};

Sinks& sinks() {
  static Sinks s;
  return s;
}

void Write(std::string_view level, std::string_view message) {
  const std::string line = fmt::format("[{}] {}", level, message);
  Sinks& s = sinks();
  std::lock_guard lock(s.mutex);
  std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s\n", line.c_str());
    std::fflush(s.file);
  }
  if (s.capture) s.capture->push_back(line);
}

}  // namespace

void SetFile(const std::filesystem::path& file) {
  Sinks& s = sinks();
  bool failed = false;
  {
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = file.empty() ? nullptr : std::fopen(file.c_str(), "a");
    failed = !file.empty() && !s.file;
  }
  if (failed) Error("cannot open the log file {}", file.string());
}

void SetCapture(std::vector<std::string>* lines) {
  std::lock_guard lock(sinks().mutex);
  sinks().capture = lines;
}

void Info(std::string_view message) { Write("info", message); }
void Warn(std::string_view message) { Write("warn", message); }
void Error(std::string_view message) { Write("error", message); }

}  // namespace engine::log
