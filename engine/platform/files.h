// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes a temporary file beside the target, syncs it to disk and renames it over the target,
// so a crash leaves either the old or the new content, never a truncated file. The parent
// directory must exist; the file ends up readable by this user only (0600). Returns false
// (and logs) on failure; the target is then untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);
// Deletes the temporary files that writes of `file` killed midway left beside it. Only for a
// file no other process writes at the same time.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// The whole file as bytes; nullopt when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine
