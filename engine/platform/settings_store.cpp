// Persistent string settings: load with a fallback for broken files, save atomically.
#include "engine/platform/settings_store.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) Load();
}

std::string SettingsStore::Get(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::Has(const std::string& key) const { return values_.count(key) > 0; }

void SettingsStore::Set(const std::string& key, std::string value) {
  auto [it, inserted] = values_.try_emplace(key);
  if (!inserted && it->second == value) return;
  it->second = std::move(value);
  Save();
}

void SettingsStore::Remove(const std::string& key) {
  if (values_.erase(key) > 0) Save();
}

void SettingsStore::Load() {
  const std::optional<std::string> text = ReadFile(file_);
  if (!text) return;  // first run
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    std::filesystem::path aside = file_;
    aside += ".broken";
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (!error) {
      log::Warn("settings file {} is not a JSON object; moved it to {}, starting with defaults",
                file_.string(), aside.string());
      return;
    }
    // Left in place, the next Set would write over it: this run keeps its settings in memory.
    log::Warn("settings file {} is not a JSON object and cannot be moved to {} ({}); it stays "
              "as it is and this run's settings are not saved",
              file_.string(), aside.string(), error.message());
    file_.clear();
    return;
  }
  // A hand-edited number or bool is kept as its JSON text rather than dropped.
  for (const auto& [key, value] : json.items())
    values_[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

void SettingsStore::Save() const {
  if (file_.empty()) return;
  // Invalid UTF-8 (a pasted name) is replaced rather than thrown on.
  const std::string text =
      nlohmann::json(values_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  WriteFileAtomically(file_, text + "\n");
}

}  // namespace engine
