// How each numbered effect sounds: short knocks, chimes, rumbles and small fanfares.
#include "content/audio/sound_effects.h"

#include "content/audio/synth.h"

namespace content {

namespace {

using synth::Buffer;
using synth::Envelope;
using synth::Noise;
using synth::Voice;

// Builds each effect in a Buffer: notes, filtered noise and sweeps are summed at their start
// times, reverb or a fade may follow, and ToClip scales the result, so gains matter only relative
// to each other within one effect. Pluck and Held shape the sounds; Knock and Crumble add small
// groups of them. Seeds are fixed and the generator is passed by reference, so adding or moving a
// noise call changes the noises after it.
Envelope Pluck(double decay, double attack = 0.003) {
  Envelope e;
  e.attack = attack;
  e.decay = decay;
  e.hold = decay * 4;
  e.release = decay;
  return e;
}

// The hold is counted from the start of the sound, attack included. A sustain of 1 cancels the
// decay, so the level stays flat until the release.
Envelope Held(double attack, double hold, double release, double sustain = 0.8) {
  Envelope e;
  e.attack = attack;
  e.decay = 0.3;
  e.sustain = sustain;
  e.hold = hold;
  e.release = release;
  return e;
}

const Voice kBell{{1, 0.35f, 0.18f, 0.08f}, 0, 0, 0, 0, 3};
const Voice kMarimba{{1, 0.1f, 0.25f}, 0, 0, 0, 0, 6};
// The list gives the strength of each harmonic from the fundamental up; the zeros mute the second
// and fourth, leaving 1, 0.3 and 0.12, near a square wave's 1, 1/3 and 1/5.
const Voice kSoftSquare{{1, 0, 0.3f, 0, 0.12f}, 0, 0, 0, 0, 2};
const Voice kBrass{{1, 0.75f, 0.5f, 0.35f, 0.22f, 0.14f, 0.08f}, 6, 5, 9, -0.4f, 1.2f};
const Voice kReed{{1, 0.05f, 0.4f, 0.03f, 0.18f, 0, 0.08f}, 4, 4.5f, 12, 0, 0.8f};
const Voice kThump{{1, 0.3f}, 0, 0, 0, 12, 0};

// A wooden knock: a pitched thump under a short band of noise.
void Knock(Buffer& b, double at, double midi, float gain, Noise& noise) {
  b.AddNote(at, midi, gain, Pluck(0.05), kThump);
  b.AddNoise(at, 400, 2600, gain * 1.6f, Pluck(0.02, 0.001), noise);
}

// Small pieces landing: noise ticks thinning out over `span` seconds.
void Crumble(Buffer& b, double at, double span, int count, float gain, Noise& noise) {
  for (int i = 0; i < count; ++i) {
    // With a count of 16 and a span of 0.7 seconds, tick 1 falls 0.003 seconds in, tick 14 at
    // 0.536 and tick 15 at 0.615, with its gain down to 0.44 of tick 0's.
    const double u = double(i) / count;
    const double t = at + span * u * u;  // dense first, sparse at the end
    b.AddNoise(t, 900, noise.Uniform(3000, 7000), gain * float(1 - 0.6 * u),
               Pluck(noise.Uniform(0.008f, 0.03f), 0.001), noise, noise.Uniform(-0.6f, 0.6f));
  }
}

engine::AudioClipPtr BuildStart() {
  Buffer b(0.75);
  Noise n(10);
  Knock(b, 0.0, 45, 0.8f, n);
  Knock(b, 0.15, 47, 0.7f, n);
  Knock(b, 0.30, 45, 0.8f, n);
  b.AddNote(0.42, 79, 0.18f, Pluck(0.12), kMarimba);
  b.Reverb(0.15f, 0.04f);
  return b.ToClip("build start", 0.7f);
}

engine::AudioClipPtr Demolish() {
  Buffer b(1.2);
  Noise n(11);
  // A low edge of 0 switches off the high-pass in NoiseVoice, so the rumble keeps its deepest
  // part.
  b.AddNoise(0, 0, 380, 2.2f, Pluck(0.3, 0.01), n);
  b.AddSweep(0, 110, 38, 0.5f, Pluck(0.22, 0.005));
  Crumble(b, 0.03, 0.7, 16, 0.5f, n);
  b.Reverb(0.2f, 0.06f);
  return b.ToClip("demolish", 0.75f);
}

engine::AudioClipPtr CompletionChime() {
  Buffer b(1.6);
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    b.AddNote(0.09 * i, notes[i], 0.3f, Pluck(0.45), kBell, -0.3f + 0.2f * float(i));
  b.Reverb(0.3f, 0.07f);
  return b.ToClip("completion chime", 0.6f);
}

engine::AudioClipPtr Payment() {
  Buffer b(0.7);
  Noise n(13);
  b.AddNoise(0, 3000, 9000, 0.25f, Pluck(0.01, 0.001), n);
  b.AddNote(0.0, 88, 0.3f, Pluck(0.12), kBell);
  b.AddNote(0.07, 95, 0.3f, Pluck(0.22), kBell);
  b.Reverb(0.2f, 0.05f);
  return b.ToClip("payment", 0.55f);
}

engine::AudioClipPtr Debris() {
  Buffer b(0.65);
  Noise n(14);
  b.AddNoise(0, 0, 600, 0.9f, Pluck(0.12, 0.005), n);
  Crumble(b, 0.0, 0.45, 14, 0.6f, n);
  return b.ToClip("debris", 0.6f);
}

engine::AudioClipPtr Collapse() {
  Buffer b(2.0);
  Noise n(15);
  b.AddNoise(0, 0, 260, 3.0f, Held(0.03, 0.35, 0.35, 0.7), n);
  b.AddNoise(0.05, 500, 5000, 0.9f, Pluck(0.25, 0.005), n);
  b.AddSweep(0, 90, 30, 0.6f, Pluck(0.35, 0.01));
  Crumble(b, 0.1, 1.3, 30, 0.55f, n);
  b.Reverb(0.3f, 0.08f);
  return b.ToClip("collapse", 0.85f);
}

engine::AudioClipPtr Refusal() {
  Buffer b(0.45);
  b.AddNote(0.0, 58, 0.4f, Held(0.005, 0.09, 0.03), kSoftSquare);
  // Five semitones lower; by 0.13 seconds the release has taken the first note down to about a
  // quarter of its level.
  b.AddNote(0.13, 53, 0.4f, Held(0.005, 0.14, 0.04), kSoftSquare);
  return b.ToClip("refusal", 0.55f);
}

engine::AudioClipPtr PanelOpen() {
  Buffer b(0.3);
  Noise n(17);
  b.AddNoise(0, 700, 3500, 0.5f, Held(0.04, 0.03, 0.03, 1), n);
  b.AddSweep(0.02, 520, 880, 0.35f, Held(0.01, 0.06, 0.03, 1));
  return b.ToClip("panel open", 0.45f);
}

engine::AudioClipPtr ElectionWon() {
  Buffer b(3.0);
  Noise n(18);
  const double rise[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) b.AddNote(0.16 * i, rise[i], 0.3f, Held(0.02, 0.13, 0.05), kBrass);
  // The held chord: C major over a low C, the top voice sings the fifth.
  const double chord[] = {48, 60, 64, 67, 79};
  for (int i = 0; i < 5; ++i)
    b.AddNote(0.48, chord[i], i == 4 ? 0.3f : 0.18f, Held(0.03, 1.5, 0.35), kBrass,
              -0.5f + 0.25f * float(i));
  b.AddNoise(0.46, 3000, 11000, 0.35f, Held(0.02, 0.2, 0.5, 0.6), n);
  b.Reverb(0.35f, 0.09f);
  // Follows the reverb so that the echoes fade as well; a fade-in of 0 leaves the start untouched.
  b.Fade(0, 0.3);
  return b.ToClip("election won", 0.8f);
}

engine::AudioClipPtr ElectionLost() {
  Buffer b(3.0);
  const double fall[] = {64, 63, 62};
  // Each note starts 0.38 seconds after the one before and a semitone lower, so the long note at
  // 1.14 is the fourth step of the same descent.
  for (int i = 0; i < 3; ++i) b.AddNote(0.38 * i, fall[i], 0.3f, Held(0.03, 0.32, 0.06), kReed);
  b.AddNote(1.14, 61, 0.32f, Held(0.04, 1.1, 0.35), kReed);
  const double low[] = {45, 48, 52};  // A minor under the last note
  for (double m : low) b.AddNote(1.14, m, 0.12f, Held(0.3, 1.0, 0.4), kReed);
  b.Reverb(0.3f, 0.09f);
  b.Fade(0, 0.3);
  return b.ToClip("election lost", 0.7f);
}

}  // namespace

std::vector<engine::AudioClipPtr> MakeEffectClips() {
  // The position in this list is the effect's number, so the order must hold.
  return {BuildStart(), Demolish(),  CompletionChime(), Payment(),     Debris(),
          Collapse(),   Refusal(),   PanelOpen(),       ElectionWon(), ElectionLost()};
}

}  // namespace content
