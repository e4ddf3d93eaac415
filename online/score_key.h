// The shared key that signs score posts: 9 decimal digits kept in a private file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace game::score {

inline constexpr std::size_t kKeyDigits = 9;

bool IsValidScoreKey(std::string_view key);

// The key stored in file (surrounding white space ignored). When the file is missing or does
// not hold a valid key, a new random key is written there, readable by its owner only.
// Empty (and one log line) when the file can be neither read nor written.
std::string LoadOrCreateScoreKey(const std::filesystem::path& file);

}  // namespace game::score
