// The synthesised sounds: every effect, track and atmosphere exists, is audible, has the
// promised length, loops cleanly and comes out the same each time.
#include "content/audio/sound_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <vector>

#include "content/audio/ambience.h"
#include "content/audio/sound_effects.h"

namespace content {
namespace {

// A clip's samples, read from its stream when it has one.
std::vector<std::int16_t> SamplesOf(const engine::AudioClip& clip) {
  if (!clip.streamed()) return clip.samples;
  std::vector<std::int16_t> samples(2 * clip.frames());
  clip.openStream()->Read(samples.data(), clip.frames());
  return samples;
}

// Root mean square of samples, 0..1 of full scale.
double Rms(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += double(s) * s;
  return std::sqrt(sum / double(std::max<std::size_t>(samples.size(), 1))) / 32768;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(SoundLibrary, TenAudibleDistinctEffects) {
  const auto& effects = SoundLibrary::Effects();
  ASSERT_EQ(effects.size(), std::size_t(kEffectCount));
  for (std::size_t i = 0; i < effects.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(effects[i]);
    EXPECT_GT(effects[i]->length(), 0.1);
    EXPECT_LT(effects[i]->length(), 4);
    EXPECT_GT(Rms(effects[i]->samples), 0.01);
    EXPECT_LT(Peak(effects[i]->samples), 32767);  // scaled below full scale: no clipping
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(effects[i]->samples, effects[j]->samples);
  }
}

TEST(SoundLibrary, EffectsAreTheSameEveryTime) {
  const auto again = MakeEffectClips();
  const auto& effects = SoundLibrary::Effects();
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i]->samples, effects[i]->samples);
}

TEST(SoundLibrary, AtmospheresAreAudibleAndLoopWithoutAJump) {
  for (int k = 0; k < kAmbienceKindCount; ++k) {
    SCOPED_TRACE(k);
    const auto clip = SoundLibrary::Ambience(AmbienceKind(k));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, SoundLibrary::Ambience(AmbienceKind(k)));  // made once
    EXPECT_GT(clip->length(), 10);
    const auto s = SamplesOf(*clip);
    EXPECT_GT(Rms(s), 0.02);
    // Where the loop wraps, the step between samples is no bigger than steps elsewhere.
    int largestStep = 0;
    for (std::size_t i = 2; i < s.size(); ++i)
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
    for (std::size_t side = 0; side < 2; ++side)
      EXPECT_LE(std::abs(s[side] - s[s.size() - 2 + side]), largestStep);
  }
}

TEST(SoundLibrary, AtLeastThreeTracksOfAMinuteOrMore) {
  SoundLibrary::PrepareMusic();
  const auto& tracks = SoundLibrary::MusicTracks();
  ASSERT_GE(tracks.size(), 3u);
  // Each track is mixed as it is read, a second or more of work: side by side.
  std::vector<std::future<std::vector<std::int16_t>>> reading;
  for (const auto& t : tracks)
    reading.push_back(std::async(std::launch::async, SamplesOf, std::cref(*t)));
  std::vector<std::vector<std::int16_t>> played;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const auto& t = tracks[i];
    SCOPED_TRACE(t->name);
    EXPECT_GE(t->length(), 60);
    const auto& samples = played.emplace_back(reading[i].get());
    ASSERT_EQ(samples.size(), 2 * t->frames());
    EXPECT_GT(Rms(samples), 0.03);
    EXPECT_LT(Peak(samples), 32767);
    // Quiet at both ends: it fades in and out rather than starting or stopping with a click.
    EXPECT_LT(std::abs(samples.front()), 64);
    EXPECT_LT(std::abs(samples.back()), 64);
  }
  EXPECT_NE(played[0], played[1]);
}

}  // namespace
}  // namespace content
