// Tests of the keyed identifier permutation: a bijection of its range, and one order per key.
#include "server/id_permutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace server {
namespace {

std::vector<std::uint64_t> Images(const IdPermutation& permutation, std::uint64_t count) {
  std::vector<std::uint64_t> images;
  for (std::uint64_t i = 0; i < count; ++i) images.push_back(permutation(i));
  return images;
}

TEST(IdPermutationTest, MapsEverySmallRangeOntoItself) {
  // Sizes just past a power of four walk the most; a power of four walks never.
  for (const std::uint64_t size : {2ull, 3ull, 17ull, 1000ull, 1024ull, 4097ull}) {
    auto images = Images(IdPermutation("key", size), size);
    std::sort(images.begin(), images.end());
    std::vector<std::uint64_t> all(size);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(images, all) << size;
  }
}

TEST(IdPermutationTest, ScattersACounterOverTheIdentifierRange) {
  constexpr std::uint64_t kSize = 9'000'000'000;
  const IdPermutation permutation("3f9c0e7a21d4b6588a1e0c9d7f2b4a61", kSize);
  const auto images = Images(permutation, 20000);
  EXPECT_EQ(std::set(images.begin(), images.end()).size(), images.size());
  EXPECT_TRUE(std::all_of(images.begin(), images.end(), [](auto v) { return v < kSize; }));
  // Consecutive counters land far apart: spread over the whole range, not in order.
  EXPECT_LT(*std::min_element(images.begin(), images.end()), kSize / 100);
  EXPECT_GT(*std::max_element(images.begin(), images.end()), kSize - kSize / 100);
  const auto rising = std::inner_product(images.begin() + 1, images.end(), images.begin(), 0,
                                         std::plus<>(), std::greater<>());
  EXPECT_NEAR(rising, 10000, 500);

  EXPECT_EQ(permutation(12345), IdPermutation("3f9c0e7a21d4b6588a1e0c9d7f2b4a61", kSize)(12345));
  EXPECT_NE(Images(IdPermutation("another key", kSize), 100), Images(permutation, 100));
}

}  // namespace
}  // namespace server
