// Whole-file reads and crash-safe whole-file writes (POSIX temp file, fsync, rename).
#include "engine/platform/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/log.h"

namespace engine {
namespace {

// The name of the temporary files of `file`: ".<name>.XXXXXX", the X's filled in by mkstemp.
std::string TemporaryPattern(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".XXXXXX";
}

// Writes all of content to fd and syncs it; false with errno set on failure.
bool WriteAndSync(int fd, std::string_view content) {
  std::FILE* stream = fdopen(fd, "wb");
  if (!stream) {
    close(fd);
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), stream) == content.size() &&
                       std::fflush(stream) == 0 && fsync(fd) == 0;
  const int writeErrno = errno;
  const bool closed = std::fclose(stream) == 0;
  if (!written) errno = writeErrno;
  return written && closed;
}

// Makes the rename itself durable; failure here is not worth failing the write for.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  std::string temp = (dir / TemporaryPattern(file)).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    log::Error("cannot create a temporary file for {}: {}", file.string(), std::strerror(errno));
    return false;
  }
  if (!WriteAndSync(fd, content) || std::rename(temp.c_str(), file.c_str()) != 0) {
    log::Error("cannot write {}: {}", file.string(), std::strerror(errno));
    std::remove(temp.c_str());
    return false;
  }
  SyncDirectory(dir);
  return true;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  const std::string pattern = TemporaryPattern(file);
  const std::string prefix = pattern.substr(0, pattern.size() - 6);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != pattern.size() || name.rfind(prefix, 0) != 0) continue;
    if (std::filesystem::remove(entry.path(), ec))
      log::Info("Removed {}, left by a write that was cut short", name);
  }
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return content;
}

}  // namespace engine
