// The fire's crackle: audible, unclipped, the same every time, with soft ends that let one
// play fade into the next.
#include "content/audio/fire_crackle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/sound_library.h"

namespace content {
namespace {

// Root mean square of the stereo frames [from, to), 0..1 of full scale.
double Rms(const engine::AudioClip& clip, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = 2 * from; i < 2 * to; ++i) sum += double(clip.samples[i]) * clip.samples[i];
  return std::sqrt(sum / double(2 * (to - from))) / 32768;
}

TEST(FireCrackle, AnAudibleSoundWithSoftEndsMadeTheSameEveryTime) {
  const auto clip = SoundLibrary::FireCrackle();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip, SoundLibrary::FireCrackle());
  EXPECT_EQ(clip->samples, MakeFireCrackle()->samples);
  EXPECT_NEAR(clip->length(), kFireCrackleEvery + kFireCrackleOverlap, 0.01);
  const std::size_t frames = clip->samples.size() / 2, edge = 441;  // 10 ms
  const double middle = Rms(*clip, frames / 4, frames * 3 / 4);
  EXPECT_GT(middle, 0.05);
  EXPECT_LT(Rms(*clip, 0, edge), middle * 0.1);
  EXPECT_LT(Rms(*clip, frames - edge, frames), middle * 0.1);
  for (std::int16_t s : clip->samples) ASSERT_LT(std::abs(int(s)), 32767);
}

}  // namespace
}  // namespace content
