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
  std::string temp = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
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

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return content;
}

}  // namespace engine
