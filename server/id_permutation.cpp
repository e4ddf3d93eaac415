// The Feistel permutation of player identifiers; HMAC-SHA256 (OpenSSL) is its round function.
#include "server/id_permutation.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cassert>

namespace server {

namespace {

// Four rounds with a pseudo-random round function give a pseudo-random permutation.
constexpr int kRounds = 4;

}  // namespace

IdPermutation::IdPermutation(std::string key, std::uint64_t size)
    : key_(std::move(key)), size_(size), halfBits_(1) {
  assert(size >= 2 && size <= (std::uint64_t(1) << 62));
  while ((std::uint64_t(1) << (2 * halfBits_)) < size) ++halfBits_;
}

std::uint64_t IdPermutation::operator()(std::uint64_t index) const {
  assert(index < size_);
  // Cycle walking: the cycle through index holds index itself, so this ends, and inside the
  // range it stays a permutation. The domain is under four times size, so few steps.
  std::uint64_t value = index;
  do {
    value = Encrypt(value);
  } while (value >= size_);
  return value;
}

std::uint64_t IdPermutation::Encrypt(std::uint64_t value) const {
  const std::uint64_t mask = (std::uint64_t(1) << halfBits_) - 1;
  std::uint64_t left = value >> halfBits_;
  std::uint64_t right = value & mask;
  for (int round = 0; round < kRounds; ++round) {
    const std::uint64_t next = left ^ (Round(round, right) & mask);
    left = right;
    right = next;
  }
  return (left << halfBits_) | right;
}

std::uint64_t IdPermutation::Round(int round, std::uint64_t half) const {
  unsigned char input[9];
  input[0] = static_cast<unsigned char>(round);
  for (int i = 0; i < 8; ++i) input[1 + i] = static_cast<unsigned char>(half >> (8 * i));
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key_.data(), int(key_.size()), input, sizeof input, digest, &length);
  std::uint64_t out = 0;
  for (int i = 0; i < 8; ++i) out |= std::uint64_t(digest[i]) << (8 * i);
  return out;
}

}  // namespace server
