// Process-wide log: one line per message, to stderr and optionally to a log file.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::log {

// Appends every later line to this file (flushed per line); an empty path closes it.
void SetFile(const std::filesystem::path& file);
// Test hook: every later line is also pushed onto *lines (owned by the caller); null stops.
void SetCapture(std::vector<std::string>* lines);

void Info(std::string_view message);
void Warn(std::string_view message);
void Error(std::string_view message);

template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
  Info(std::string_view(fmt::format(format, std::forward<A>(args)...)));
}
template <class... A>
void Warn(fmt::format_string<A...> format, A&&... args) {
  Warn(std::string_view(fmt::format(format, std::forward<A>(args)...)));
}
template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
  Error(std::string_view(fmt::format(format, std::forward<A>(args)...)));
}

}  // namespace engine::log
