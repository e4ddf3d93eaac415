// Reading and first-time creation of the shared score key file.
#include "online/score_key.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>

#include "engine/platform/log.h"

namespace game::score {

namespace {

// Reads the shared key from its file, or makes one of random digits and stores it there. ReadKey
// gives nullopt when the file cannot be opened but an empty string when it holds nothing, and
// LoadOrCreateScoreKey picks its path by that difference. A missing file is created exclusively,
// and if it turns out to exist by then it is read again; a file with a malformed key is
// overwritten.
std::optional<std::string> ReadKey(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string key;
  in >> key;
  return key;
}

std::string RandomKey() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 9);
  std::string key(kKeyDigits, '0');
  for (char& c : key) c = char('0' + digit(device));
  return key;
}

// Writes the key to a new file (mode 0600); exclusive unless replacing a broken one.
bool WriteKey(const std::filesystem::path& file, const std::string& key, bool exclusive) {
  const int flags = O_WRONLY | O_CREAT | (exclusive ? O_EXCL : O_TRUNC);
  const int fd = ::open(file.c_str(), flags, 0600);
  if (fd < 0) return false;
  const std::string line = key + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
  // close stands first so that the descriptor is released even when the write fell short.
  return ::close(fd) == 0 && written;
}

}  // namespace

bool IsValidScoreKey(std::string_view key) {
  return key.size() == kKeyDigits &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string LoadOrCreateScoreKey(const std::filesystem::path& file) {
  std::optional<std::string> stored = ReadKey(file);
  if (stored && IsValidScoreKey(*stored)) return *stored;

  const std::string key = RandomKey();
  std::error_code ec;
  // The result is not checked: if the directory is still missing, the open in WriteKey fails and
  // the error is logged below.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!stored && WriteKey(file, key, /*exclusive=*/true)) return key;
  // errno still comes from the failed open in WriteKey, so no other call may be put between the
  // two.
  if (!stored && errno == EEXIST) {  // another process made it a moment ago
    stored = ReadKey(file);
    if (stored && IsValidScoreKey(*stored)) return *stored;
  }
  if (stored) engine::log::Warn("The score key file {} is malformed; making a new key",
                                file.string());
  if (WriteKey(file, key, /*exclusive=*/false)) return key;
  engine::log::Error("Cannot write the score key file {}: {}", file.string(),
                     std::strerror(errno));
  return {};
}

}  // namespace game::score
