// Persistent string settings (volume, player name, ...) kept in a small JSON file.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class SettingsStore {
 public:
  // Loads the file if it exists; an empty path keeps everything in memory only. A file that
  // is not a JSON object is logged, moved aside to "<name>.broken" and the store starts empty;
  // when it cannot be moved, it is left alone and this run's settings stay in memory.
  explicit SettingsStore(std::filesystem::path file);

  std::string Get(const std::string& key, const std::string& fallback = "") const;
  bool Has(const std::string& key) const;
  // Both rewrite the file at once (atomically); a failed write is logged and the value stays
  // in memory for this run.
  void Set(const std::string& key, std::string value);
  void Remove(const std::string& key);

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::map<std::string, std::string> values_;  // sorted, so the file is stable
};

}  // namespace engine
