// Small deterministic synthesiser the game's sounds are made with: a float stereo buffer,
// oscillators, envelopes, filtered noise, a soft reverb and the conversion to a clip.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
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

// A pitched note: which one, how it swells and fades, and its timbre.
struct Note {
  double midi;
  Envelope env;
  Voice voice;
  auto operator<=>(const Note&) const = default;
};

// Renders a note (mono, gain 1) a stretch at a time; the pieces join into exactly the samples
// of one go, so a note can be made as it plays.
class NoteVoice {
 public:
  explicit NoteVoice(const Note& note);
  std::size_t length() const { return length_; }  // frames, the envelope's whole length
  // The next `count` samples (no more than are left).
  void Render(float* out, std::size_t count);

 private:
  Note note_;
  std::size_t length_, pos_ = 0;
  double hz_, detune_;
  int copies_;
  std::size_t partials_;
  std::uint32_t phase_[2] = {0, 0x40000000u};  // the copies start apart, so they do not cancel
  std::vector<float> amps_;
};

// Noise through a band (low-pass at hi Hz minus low-pass at lo Hz; lo 0 for plain low-pass),
// scaled by gain and the envelope over `length` frames; rendered a stretch at a time.
class NoiseVoice {
 public:
  NoiseVoice(double lo, double hi, float gain, const Envelope& env, std::size_t length,
             Noise noise);
  // The next `count` samples (no more than are left).
  void Render(float* out, std::size_t count);
  const Noise& noise() const { return noise_; }  // as far as the samples so far drew it

 private:
  double lo_;
  float gain_;
  Envelope env_;
  std::size_t length_, pos_ = 0;
  Noise noise_;
  LowPass top1_, top2_, bottom_;
};

// A sine sweeping from hz0 to hz1 (exponential) over the envelope's length, times gain;
// rendered a stretch at a time.
class SweepVoice {
 public:
  SweepVoice(double hz0, double hz1, float gain, const Envelope& env, std::size_t length);
  void Render(float* out, std::size_t count);  // the next `count` samples (no more than left)

 private:
  float gain_;
  Envelope env_;
  std::size_t length_, pos_ = 0;
  double hz_, glide_;  // per frame
  std::uint32_t phase_ = 0;
};

// A bed of band-passed noise on both sides (independent, so it sounds wide), its level rising
// and falling slowly like wind: depth 0..1 at `rate` Hz; rendered as interleaved stereo.
class BedVoice {
 public:
  BedVoice(double lo, double hi, float gain, double rate, float depth, std::size_t length,
           Noise noise);
  void Render(float* interleaved, std::size_t count);  // the next `count` frames

 private:
  float gain_, depth_;
  double rate_;
  std::size_t length_, pos_ = 0;
  Noise noise_;
  LowPass l1_, l2_, lLow_, r1_, r2_, rLow_;
};

// A soft room: a few feedback delays per side, mixed in at `wet`; fed a stretch at a time.
class Room {
 public:
  Room(float wet, float roomSeconds, float feedback);
  void Process(float* interleaved, std::size_t frames);

 private:
  struct Comb {
    std::vector<float> line;
    float feedback, damp = 0;
    std::size_t pos = 0;
    float operator()(float x);
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
    float operator()(float x);
  };
  struct Side {
    std::vector<Comb> combs;
    AllPass a1, a2;
  };
  float wet_;
  Side sides_[2];
};

// Equal-power gains of a pan position -1..1.
std::pair<float, float> PanGains(float pan);
// The gain of frame i of `frames` under fades of fadeIn and fadeOut frames.
float FadeGain(std::size_t i, std::size_t frames, std::size_t fadeIn, std::size_t fadeOut);
// A mixed sample times scale as 16-bit, clipped to +-32767.
std::int16_t ToSample(float v, float scale);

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

  // A soft room: a few feedback delays per side, mixed in at `wet`.
  void Reverb(float wet, float roomSeconds = 0.08f, float feedback = 0.7f);
  // Fades the first and last `seconds` in and out.
  void Fade(double in, double out);
  // Scales so the loudest sample reaches `peak` (0..1) and converts to 16-bit.
  engine::AudioClipPtr ToClip(std::string name, float peak) const;

 private:
  std::size_t frames_;
  std::vector<float> data_;
  std::map<Note, std::vector<float>> notes_;
};

}  // namespace content::synth
