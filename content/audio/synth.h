// Small deterministic synthesiser the game's sounds are made with: a float stereo buffer,
// oscillators, envelopes, filtered noise, a soft reverb and the conversion to a clip.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::synth {

constexpr double kRate = engine::AudioClip::kRate;

// A seeded generator of our own, so a sound is the same on every standard library.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next();                         // uniform in [-1, 1)
  float Uniform(float lo, float hi);    // uniform in [lo, hi)
  int Pick(int count);                  // 0 .. count - 1

 private:
  std::uint32_t state_;
};

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

// A fast sine of a phase in turns (1 = a full cycle), from a table.
float Sine(double turns);

// One-pole low-pass: y += a (x - y); cutoff in Hz.
class LowPass {
 public:
  explicit LowPass(double cutoffHz) { SetCutoff(cutoffHz); }
  void SetCutoff(double cutoffHz);
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1, y_ = 0;
};

// Attack, exponential decay toward sustain, release after `hold` seconds; gain 0..1.
struct Envelope {
  double attack = 0.005;
  double decay = 0.2;  // time constant, seconds
  double sustain = 0;
  double hold = 1e9;   // when the release starts
  double release = 0.1;
  double At(double t) const;
  double length() const { return hold + release * 5; }
  auto operator<=>(const Envelope&) const = default;
};

// A short struck sound (a chirp, a crackle): rises in attack, dies away with time constant
// decay, and is cut after five of them.
inline Envelope Struck(double attack, double decay) {
  Envelope e;
  e.attack = attack;
  e.decay = decay;
  e.hold = decay * 5;
  e.release = decay;
  return e;
}

// The timbre of a pitched voice: harmonic partials, vibrato, detuned copies.
struct Voice {
  std::vector<float> partials{1};  // amplitude of harmonic 1, 2, ...
  float detuneCents = 0;           // two copies this far apart, for a chorus
  float vibratoHz = 0, vibratoCents = 0;
  float glideSemitones = 0;  // pitch starts this far off and settles (time constant 30 ms)
  float brightDecay = 0;     // higher partials fade this much faster (1/s per harmonic)
  auto operator<=>(const Voice&) const = default;
};

// Interleaved float stereo audio being mixed; positions in seconds.
class Buffer {
 public:
  explicit Buffer(double seconds) : frames_(std::size_t(seconds * kRate)), data_(frames_ * 2) {}
  std::size_t frames() const { return frames_; }
  float& left(std::size_t i) { return data_[2 * i]; }
  float& right(std::size_t i) { return data_[2 * i + 1]; }

  // A pitched note (MIDI number) starting at `start`, pan -1..1. Music repeats its notes, so
  // each distinct one is rendered once per buffer and then only mixed in.
  void AddNote(double start, double midi, float gain, const Envelope& env, const Voice& voice,
               float pan = 0);
  // A frequency sweep from hz0 to hz1 (exponential) over the envelope's length.
  void AddSweep(double start, double hz0, double hz1, float gain, const Envelope& env,
                float pan = 0);
  // Noise through a band (low-pass at hi Hz minus low-pass at lo Hz; lo 0 for plain low-pass).
  void AddNoise(double start, double lo, double hi, float gain, const Envelope& env, Noise& noise,
                float pan = 0);
  void Add(std::size_t frame, float l, float r);
  // Frees the notes kept for reuse; call once no more notes come (a track's notes take about
  // as much memory as its mix).
  void ForgetNotes() { notes_ = {}; }

  // A soft room: a few feedback delays per side, mixed in at `wet`.
  void Reverb(float wet, float roomSeconds = 0.08f, float feedback = 0.7f);
  // Fades the first and last `seconds` in and out.
  void Fade(double in, double out);
  // Folds the last `seconds` over the start, so the clip loops without a click; shortens it.
  void MakeLoop(double seconds);
  // Scales so the loudest sample reaches `peak` (0..1) and converts to 16-bit.
  engine::AudioClipPtr ToClip(std::string name, float peak) const;

 private:
  struct NoteKey {
    double midi;
    Envelope env;
    Voice voice;
    auto operator<=>(const NoteKey&) const = default;
  };
  static std::vector<float> RenderNote(const NoteKey& note);  // mono, gain 1

  std::size_t frames_;
  std::vector<float> data_;
  std::map<NoteKey, std::vector<float>> notes_;
};

}  // namespace content::synth
