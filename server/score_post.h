// Checks of a score post (name, score, signature) and the board's text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/score_store.h"

namespace server {

inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::int64_t kMaxScore = 2'147'483'647;

enum class PostVerdict { Accepted, BadName, BadScore, BadHash };

struct CheckedPost {
  PostVerdict verdict = PostVerdict::BadName;
  std::int64_t score = 0;  // set when accepted
};

// A name is 1 .. kMaxNameBytes bytes of valid UTF-8 without control characters or ";" (the
// board's field separator). Anything else (quotes, SQL, any script) is kept verbatim.
bool IsValidName(std::string_view name);

// The score is decimal digits without a leading zero, 0 .. kMaxScore; the hash is the MD5 (hex)
// of name + score + key as sent.
CheckedPost CheckPost(std::string_view name, std::string_view score, std::string_view hash,
                      std::string_view key);

// "name;score;name;score;..." without a trailing separator; empty for no entries.
std::string FormatBoard(const std::vector<BoardEntry>& entries);

}  // namespace server
