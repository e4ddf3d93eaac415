// A streamed score sounds exactly like the same piece mixed whole, read in pieces of any
// size, and its 16-bit conversion neither clips nor wraps at full scale.
#include "content/audio/score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace content::synth {
namespace {

constexpr double kSeconds = 1.5;

// The same few sounds into a Buffer or a Score: overlapping notes with a chorus and vibrato,
// noises drawing one generator between them, a sweep, a note running past the end, reverb and
// fades.
template <class Piece>
void Compose(Piece& p) {
  Noise noise(7);
  const Voice chorus{{1, 0.4f, 0.2f}, 12, 5, 10, 0.5f, 1.5f};
  Envelope held;
  held.attack = 0.05;
  held.hold = 0.4;
  held.release = 0.1;
  p.AddNote(0.0, 60, 0.3f, held, chorus, -0.4f);
  p.AddNoise(0.01, 2000, 8000, 0.2f, Struck(0.002, 0.05), noise, 0.6f);
  p.AddNote(0.013, 67, 0.25f, Struck(0.004, 0.2), Voice{}, 0.3f);
  p.AddNoise(0.2, 0, 500, 0.4f, Struck(0.01, 0.1), noise);
  p.AddSweep(0.3, 3000, 2000, 0.2f, Struck(0.008, 0.05), -0.7f);
  p.AddNote(0.0, 60, 0.2f, held, chorus, 0.9f);  // the same note again, elsewhere in the mix
  p.AddNote(1.3, 48, 0.5f, held, chorus);        // rings past the end
  p.AddNoise(1.45, 300, 3000, 0.3f, held, noise);
}

engine::AudioClipPtr Whole(float peak) {
  Buffer b(kSeconds);
  Compose(b);
  b.Reverb(0.35f, 0.05f, 0.7f);
  b.Fade(0.1, 0.3);
  return b.ToClip("whole", peak);
}

engine::AudioClipPtr Streamed(float peak) {
  auto score = std::make_shared<Score>(kSeconds);
  Compose(*score);
  score->SetReverb(0.35f, 0.05f, 0.7f);
  score->SetFade(0.1, 0.3);
  return ToStreamedClip(std::move(score), "streamed", peak);
}

// Reads a whole stream in pieces of the given sizes, round and round.
std::vector<std::int16_t> ReadInPieces(const engine::AudioClip& clip,
                                       const std::vector<std::size_t>& pieces) {
  std::vector<std::int16_t> out(2 * clip.frames());
  auto stream = clip.openStream();
  for (std::size_t at = 0, i = 0; at < clip.frames(); ++i) {
    const std::size_t n = std::min(pieces[i % pieces.size()], clip.frames() - at);
    stream->Read(out.data() + 2 * at, n);
    at += n;
  }
  return out;
}

TEST(Score, StreamsTheSamplesOfTheWholeMixInPiecesOfAnySize) {
  const auto whole = Whole(0.7f);
  const auto streamed = Streamed(0.7f);
  ASSERT_TRUE(streamed->streamed());
  EXPECT_TRUE(streamed->samples.empty());
  ASSERT_EQ(streamed->frames(), whole->frames());
  const std::vector<std::vector<std::size_t>> pieceSizes = {
      {streamed->frames()}, {1}, {63, 64, 65}, {1000, 1024, 4097}, {5, 3000}};
  for (const auto& pieces : pieceSizes) {
    SCOPED_TRACE(pieces.front());
    EXPECT_EQ(ReadInPieces(*streamed, pieces), whole->samples);
  }
}

TEST(Score, ALoopWithABedReadsTheSameInPiecesOfAnySize) {
  auto score = std::make_shared<Score>(kSeconds);
  Noise noise(3);
  score->AddBed(100, 2000, 0.5f, 0.2, 0.6f, noise);
  Compose(*score);
  score->SetReverb(0.3f, 0.06f, 0.7f);
  score->SetLoop(0.4);
  const auto clip = ToStreamedClip(std::move(score), "loop", 0.6f);
  EXPECT_EQ(clip->frames(), std::size_t(kSeconds * kRate) - std::size_t(0.4 * kRate));
  const auto whole = ReadInPieces(*clip, {clip->frames()});
  // The folded start holds its samples apart from the mix; reads cross that border anywhere.
  for (const auto& pieces : std::vector<std::vector<std::size_t>>{{1}, {999, 1024}, {17640}}) {
    SCOPED_TRACE(pieces.front());
    EXPECT_EQ(ReadInPieces(*clip, pieces), whole);
  }
}

TEST(Score, EachPlayingStartsAtTheTopAndEndsInSilence) {
  const auto clip = Streamed(0.7f);
  auto first = clip->openStream();
  std::vector<std::int16_t> head(2000), again(2000);
  first->Read(head.data(), 1000);
  clip->openStream()->Read(again.data(), 1000);  // a second playing, while the first goes on
  EXPECT_EQ(again, head);

  std::vector<std::int16_t> rest(2 * clip->frames());
  first->Read(rest.data(), clip->frames() - 1000);
  std::vector<std::int16_t> past(512, 1);
  first->Read(past.data(), 256);
  EXPECT_EQ(past, std::vector<std::int16_t>(512, 0));
}

TEST(Score, FullScaleReachesTheLargestSampleWithoutWrapping) {
  for (const auto& clip : {Whole(1), Streamed(1)}) {
    SCOPED_TRACE(clip->name);
    const auto samples = clip->streamed() ? ReadInPieces(*clip, {777}) : clip->samples;
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
    EXPECT_EQ(loudest, 32767);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), std::int16_t(-32768)), 0);
  }
  // Past full scale it clips rather than wraps, and rounds to the nearest step.
  const struct {
    float value, scale;
    std::int16_t expected;
  } cases[] = {{1, 32767, 32767},   {-1, 32767, -32767}, {1.0001f, 32767, 32767},
               {-3, 32767, -32767}, {0.5f, 3, 2},        {-0.5f, 3, -2},
               {0.4f, 1, 0},        {0, 32767, 0}};
  for (const auto& c : cases) EXPECT_EQ(ToSample(c.value, c.scale), c.expected) << c.value;
}

}  // namespace
}  // namespace content::synth
