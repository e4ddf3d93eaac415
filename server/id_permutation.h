// A keyed permutation of 0 .. size-1, so a plain counter becomes identifiers that look random
// yet can never repeat: a Feistel network over the next even power of two, walked until the
// value falls inside the range.
#pragma once

#include <cstdint>
#include <string>

namespace server {

class IdPermutation {
 public:
  // key: any bytes (the store keeps it); size: 2 .. 2^62.
  IdPermutation(std::string key, std::uint64_t size);

  // The image of index (< size); a different index never gives the same value.
  std::uint64_t operator()(std::uint64_t index) const;
  std::uint64_t size() const { return size_; }

 private:
  std::uint64_t Encrypt(std::uint64_t value) const;
  std::uint64_t Round(int round, std::uint64_t half) const;

  std::string key_;
  std::uint64_t size_;
  int halfBits_;
};

}  // namespace server
