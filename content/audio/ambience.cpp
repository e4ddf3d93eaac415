// How the atmospheres sound: a breathing noise bed with birds, crickets, an owl or rain drops.
#include "content/audio/ambience.h"

#include <cmath>
#include <memory>

#include "content/audio/score.h"

namespace content {

namespace {

using synth::Envelope;
using synth::Struck;
using synth::Noise;
using synth::Score;
using synth::Voice;

// Each piece is composed 22 s long; folding the last 2 s over the start leaves a loop of 20 s.
constexpr double kLoopSeconds = 20;
constexpr double kOverlap = 2;  // seconds folded over the start

// One songbird phrase: a few quick chirps around a pitch, sweeping up or down.
void AddBirdCall(Score& b, double at, Noise& noise) {
  // Pan, pitch, direction and loudness are drawn once per phrase, so its chirps seem to come from
  // one bird.
  const float pan = noise.Uniform(-0.8f, 0.8f);
  const double pitch = noise.Uniform(2600, 4800);
  const int chirps = 2 + noise.Pick(5);
  const bool falling = noise.Next() > 0;
  const float gain = noise.Uniform(0.04f, 0.1f);
  for (int i = 0; i < chirps; ++i) {
    const double hz = pitch * (1 + 0.05 * noise.Next());
    // Pitch and spacing vary per chirp. From 3000 Hz a falling chirp ends at 2100 Hz and a rising
    // one at 4050 Hz.
    b.AddSweep(at + i * noise.Uniform(0.08f, 0.14f), hz, falling ? hz * 0.7 : hz * 1.35, gain,
               Struck(0.008, 0.018), pan);
  }
}

// A cricket: trains of three or four short pulses of one high tone.
void AddCricket(Score& b, double hz, float pan, float gain, double period, Noise& noise) {
  const Voice tone{{1}, 0, 0, 0, 0, 0};
  // The random start within the first period keeps several crickets from starting together, and
  // the gap varies by 15 percent either way: 0.47 to 0.63 s for a period of 0.55.
  for (double t = noise.Uniform(0, float(period)); t < double(b.frames()) / synth::kRate;
       t += period * noise.Uniform(0.85f, 1.15f)) {
    const int pulses = 3 + noise.Pick(2);
    for (int p = 0; p < pulses; ++p)
      b.AddNote(t + p * 0.028, 12 * std::log2(hz / 440) + 69, gain, Struck(0.003, 0.006), tone, pan);
  }
}

// Two hoots, the second a semitone lower, slightly softer and held twice as long.
void AddOwl(Score& b, double at, float pan) {
  const Voice hoot{{1, 0.15f}, 0, 4, 10, 0.8f, 0};
  Envelope e = Struck(0.05, 0.25);
  e.sustain = 0.8;
  e.hold = 0.3;
  e.release = 0.08;
  b.AddNote(at, 66, 0.12f, e, hoot, pan);
  e.hold = 0.6;
  b.AddNote(at + 0.55, 65, 0.1f, e, hoot, pan);
}

engine::AudioClipPtr ForestDay() {
  auto piece = std::make_shared<Score>(kLoopSeconds + kOverlap);
  Score& b = *piece;
  Noise noise(401);
  b.AddBed(120, 1400, 0.5f, 0.11, 0.6f, noise);
  // Phrases stop a second before the end so that the last one has room: six chirps at most 0.14 s
  // apart begin within 0.7 s.
  for (double t = 0.3; t < kLoopSeconds + kOverlap - 1; t += noise.Uniform(0.6f, 2.2f))
    AddBirdCall(b, t, noise);
  b.SetReverb(0.25f, 0.07f, 0.7f);
  b.SetLoop(kOverlap);
  // The move gives up the score that b refers to, so b must not be used after it.
  return synth::ToStreamedClip(std::move(piece), "forest day", 0.5f);
}

engine::AudioClipPtr ForestNight() {
  auto piece = std::make_shared<Score>(kLoopSeconds + kOverlap);
  Score& b = *piece;
  Noise noise(402);
  b.AddBed(80, 700, 0.35f, 0.07, 0.5f, noise);
  // Three pitches, places and periods, so the trains keep shifting against each other.
  AddCricket(b, 4400, -0.6f, 0.03f, 0.55, noise);
  AddCricket(b, 4900, 0.5f, 0.025f, 0.7, noise);
  AddCricket(b, 4100, 0.1f, 0.018f, 0.9, noise);
  // Both calls lie clear of the first and last 2 s, which are blended together, so each is heard
  // once per loop.
  AddOwl(b, 4.0, -0.4f);
  AddOwl(b, 13.5, 0.5f);
  b.SetReverb(0.35f, 0.09f, 0.7f);
  b.SetLoop(kOverlap);
  return synth::ToStreamedClip(std::move(piece), "forest night", 0.45f);
}

engine::AudioClipPtr Rain() {
  auto piece = std::make_shared<Score>(kLoopSeconds + kOverlap);
  Score& b = *piece;
  Noise noise(403);
  b.AddBed(500, 7000, 0.6f, 0.05, 0.25f, noise);
  b.AddBed(40, 260, 0.5f, 0.03, 0.3f, noise);  // the low roar of rain on roofs and leaves
  // Drops fall about every 0.0275 s on average, some 800 in 22 s. They run to the very end so that
  // the blended part is no thinner than the rest.
  for (double t = 0; t < kLoopSeconds + kOverlap; t += noise.Uniform(0.005f, 0.05f))
    b.AddNoise(t, 1800, noise.Uniform(5000, 10000), noise.Uniform(0.05f, 0.25f),
               Struck(0.0008, 0.004), noise, noise.Uniform(-1, 1));
  b.SetLoop(kOverlap);
  return synth::ToStreamedClip(std::move(piece), "rain", 0.55f);
}

engine::AudioClipPtr Wind() {
  auto piece = std::make_shared<Score>(kLoopSeconds + kOverlap);
  Score& b = *piece;
  Noise noise(404);
  b.AddBed(60, 900, 0.7f, 0.09, 0.8f, noise);
  b.AddBed(900, 3000, 0.08f, 0.13, 0.9f, noise);  // the whistle of gusts
  b.SetLoop(kOverlap);
  return synth::ToStreamedClip(std::move(piece), "wind", 0.5f);
}

}  // namespace

engine::AudioClipPtr MakeAmbience(AmbienceKind kind) {
  switch (kind) {
    case AmbienceKind::kForestDay: return ForestDay();
    case AmbienceKind::kForestNight: return ForestNight();
    case AmbienceKind::kRain: return Rain();
    case AmbienceKind::kWind: return Wind();
  }
  // Reached only by a value outside the enumerators, which then gets wind. Without a default case,
  // compilers can warn when a new kind is not handled.
  return Wind();
}

}  // namespace content
