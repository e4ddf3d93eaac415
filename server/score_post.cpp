// Validation of score posts and the board's "name;score;..." text.
#include "server/score_post.h"

#include <algorithm>

#include "engine/platform/md5.h"

namespace server {

namespace {

// Length of the UTF-8 sequence starting with lead, 0 when lead cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 0 || i + length > text.size()) return false;
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool ParseScore(std::string_view text, std::int64_t& score) {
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
  if (name.empty() || name.size() > kMaxNameBytes || !IsValidUtf8(name)) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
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
