// How a fire sounds, from filtered noise.
#include "content/audio/fire_crackle.h"

#include <cmath>
#include <numbers>

#include "content/audio/synth.h"

namespace content {

namespace {

using synth::Buffer;
using synth::Envelope;
using synth::Struck;
using synth::Noise;

Envelope Steady(double seconds) {
  Envelope e;
  e.attack = 0.01;
  e.sustain = 1;
  e.hold = seconds;
  e.release = 0.01;
  return e;
}

// Equal-power ends: two plays that overlap by `seconds` keep the level steady, as the noise
// of one is unrelated to the other's.
void SoftEnds(Buffer& b, double seconds) {
  const auto n = std::size_t(seconds * synth::kRate);
  for (std::size_t i = 0; i < n && i < b.frames(); ++i) {
    const auto g = float(std::sin((double(i) + 0.5) / double(n) * std::numbers::pi / 2));
    const std::size_t end = b.frames() - 1 - i;
    b.left(i) *= g, b.right(i) *= g;
    b.left(end) *= g, b.right(end) *= g;
  }
}

}  // namespace

engine::AudioClipPtr MakeFireCrackle() {
  const double length = kFireCrackleEvery + kFireCrackleOverlap;
  Buffer b(length);
  Noise noise(405);
  b.AddNoise(0, 40, 380, 0.9f, Steady(length), noise, -0.15f);  // the roar of the flames
  b.AddNoise(0, 40, 420, 0.9f, Steady(length), noise, 0.15f);
  b.AddNoise(0, 2500, 7500, 0.05f, Steady(length), noise);  // the hiss
  // Small pops in uneven bursts, and now and then the snap of a beam.
  for (double t = 0.005; t < length; t += noise.Uniform(0.006f, 0.07f))
    b.AddNoise(t, noise.Uniform(900, 2400), noise.Uniform(4000, 9500), noise.Uniform(0.12f, 0.5f),
               Struck(0.0004, noise.Uniform(0.0012f, 0.004f)), noise, noise.Uniform(-0.6f, 0.6f));
  for (double t = noise.Uniform(0.1f, 0.6f); t < length; t += noise.Uniform(0.35f, 1.1f))
    b.AddNoise(t, 200, 3200, noise.Uniform(0.6f, 1.f), Struck(0.0006, 0.012), noise,
               noise.Uniform(-0.4f, 0.4f));
  b.Reverb(0.18f, 0.05f);
  SoftEnds(b, kFireCrackleOverlap);
  return b.ToClip("fire crackle", 0.6f);
}

}  // namespace content
