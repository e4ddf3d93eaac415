// Validation of score posts and the board's "name;score;..." text.
#include "server/score_post.h"

#include <algorithm>

#include "engine/platform/md5.h"
#include "engine/platform/utf8.h"

namespace server {

namespace {

// Decides whether a score post may be stored and writes the board as text. CheckPost tests name,
// score and hash in that order, and the first failure gives the verdict, so the MD5 is computed
// only once name and score have passed. IsValidName keeps ";" out of names, which lets FormatBoard
// join the fields without escaping.
bool ParseScore(std::string_view text, std::int64_t& score) {
  // Ten digits are as many as kMaxScore has, so value stays at or below 9,999,999,999 and cannot
  // overflow 64 bits before the range check.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxScore) return false;
  score = value;
  return true;
}

// Compares without an early exit, so the answer time tells nothing about the right hash.
bool SameDigest(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}

}  // namespace

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes || !engine::IsValidUtf8(name)) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == ';';
  });
}

CheckedPost CheckPost(std::string_view name, std::string_view score, std::string_view hash,
                      std::string_view key) {
  if (!IsValidName(name)) return {PostVerdict::BadName};
  CheckedPost post;
  if (!ParseScore(score, post.score)) return {PostVerdict::BadScore};
  std::string signed_text;
  signed_text.reserve(name.size() + score.size() + key.size());
  signed_text.append(name).append(score).append(key);
  if (!SameDigest(hash, engine::Md5Hex(signed_text))) return {PostVerdict::BadHash};
  post.verdict = PostVerdict::Accepted;
  return post;
}

std::string FormatBoard(const std::vector<BoardEntry>& entries) {
  std::string body;
  for (const BoardEntry& entry : entries) {
    if (!body.empty()) body += ';';
    body.append(entry.name).append(";").append(std::to_string(entry.score));
  }
  return body;
}

}  // namespace server
