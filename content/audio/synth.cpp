// The synthesiser's oscillators, filters, reverb and clip conversion.
#include "content/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::synth {

namespace {

// Turns notes, sweeps and noise into float samples, and those into 16-bit clips. Each voice's
// Render continues from the position, phase, filters or generator it keeps, so a sound comes out
// the same in one piece or in many. Buffer renders whole sounds and sums them, while a player can
// run the same voices in stretches. Reverb, fade and conversion each work on what is already in
// the buffer, so they come after the sounds, in that order.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
// Gains and pitch change this often (frames) and are interpolated in between: cheaper than
// evaluating envelopes per sample, and still far below what the ear resolves.
constexpr std::size_t kBlock = 64;

struct SineTable {
  std::array<float, kTableSize + 1> values{};
  SineTable() {
    for (int i = 0; i <= kTableSize; ++i) values[std::size_t(i)] = float(std::sin(kTwoPi * i / kTableSize));
  }
};

// Built on the first call; C++ makes this initialisation thread-safe, which matters as music
// tracks are made on several threads at once.
const SineTable& Table() {
  static const SineTable table;
  return table;
}

// A phase as a 32-bit fraction of a turn: harmonics are plain products, and wrap by themselves.
[[gnu::always_inline]] inline float SineOfPhase(std::uint32_t phase) {
  const auto& v = Table().values;
  // The top 12 bits pick the entry and the low 20 the way to the next: a quarter turn, 2^30, gives
  // index 1024 and fraction 0, where the sine is 1.
  const std::uint32_t index = phase >> (32 - kTableBits);
  const float frac = float(phase & ((1u << (32 - kTableBits)) - 1)) / float(1u << (32 - kTableBits));
  return v[index] + (v[index + 1] - v[index]) * frac;
}

std::uint32_t PhaseStep(double hz) { return std::uint32_t(std::llround(hz / kRate * 4294967296.0)); }

}  // namespace

float Noise::Next() {
  // xorshift32: fast, and its sequence is fixed by the seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits over 2^23 give a result from -1 to just under 1. A state of zero would stay
  // zero for good.
  return float(state_ >> 8) / float(1 << 23) - 1.f;
}

float Noise::Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() + 1) * 0.5f; }

int Noise::Pick(int count) {
  // For a count of 6, a draw of 0.5 gives 4.5 and so 4. The min catches a product rounded up to
  // count; count must be at least 1.
  return std::min(count - 1, int(float(count) * (Next() + 1) * 0.5f));
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

float Sine(double turns) {
  return SineOfPhase(std::uint32_t(std::llround((turns - std::floor(turns)) * 4294967296.0)));
}

void LowPass::SetCutoff(double cutoffHz) {
  a_ = float(1 - std::exp(-kTwoPi * std::max(cutoffHz, 1.0) / kRate));
}

double Envelope::At(double t) const {
  if (t < 0) return 0;
  double g;
  if (t < attack) {
    g = t / attack;
  } else {
    // With a sustain of 0.4, one decay time after the attack leaves 0.4 + 0.6 * 0.368, about 0.62.
    // Here decay is a divisor, as release is below, so neither may be 0.
    g = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  }
  if (t > hold) g *= std::exp(-(t - hold) / release);
  return g;
}

void Buffer::Add(std::size_t frame, float l, float r) {
  if (frame >= frames_) return;
  data_[2 * frame] += l;
  data_[2 * frame + 1] += r;
}

std::pair<float, float> PanGains(float pan) {
  // The angle runs from 0 to a quarter turn, so the squares of the two gains add up to 1: pan 0
  // gives 0.707 on each side, and pan -1 gives 1 and 0.
  const double a = (std::clamp(pan, -1.f, 1.f) + 1) * std::numbers::pi / 4;
  return {float(std::cos(a)), float(std::sin(a))};
}

// At 2000 Hz nine partials fit under the limit, and one is allowed at any pitch. Members are
// initialised in declaration order, which must put hz_ before partials_ and partials_ before
// amps_.
NoteVoice::NoteVoice(const Note& note)
    : note_(note),
      length_(std::size_t(note.env.length() * kRate)),
      hz_(NoteHz(note.midi)),
      detune_(std::pow(2.0, note.voice.detuneCents / 2400.0)),  // half the spread each way
      copies_(note.voice.detuneCents != 0 ? 2 : 1),
      // Partials past 18 kHz would fold back as noise.
      partials_(std::min(note.voice.partials.size(), std::size_t(std::max(1.0, 18000 / hz_)))),
      amps_(partials_) {}

void NoteVoice::Render(float* out, std::size_t count) {
  const Voice& voice = note_.voice;
  // Position 100 with a count of 100 enters the block at 64, works out its gains and writes from
  // frame 100 to 199. The next call enters the block at 192 again and gets the same gains.
  const std::size_t stop = std::min(pos_ + count, length_);
  // Gains and pitch hold per block counted from the note's start, wherever a stretch begins.
  for (std::size_t block = pos_ / kBlock * kBlock; block < stop; block += kBlock) {
    const std::size_t end = std::min(block + kBlock, length_);
    const double t0 = double(block) / kRate;
    const double e0 = note_.env.At(t0), e1 = note_.env.At(double(end) / kRate);
    // The glide starts glideSemitones off pitch and dies away with a time constant of 0.03
    // seconds; the vibrato grows over the first 0.3 seconds.
    const double bend = voice.glideSemitones * std::exp(-t0 / 0.03) +
                        voice.vibratoCents / 100.0 * std::sin(kTwoPi * voice.vibratoHz * t0) *
                            std::min(1.0, t0 / 0.3);
    const double f = hz_ * std::pow(2.0, bend / 12);
    const std::uint32_t step[2] = {PhaseStep(copies_ == 2 ? f * detune_ : f),
                                   PhaseStep(f / detune_)};
    // Higher partials fade faster, in step with k, while the fundamental at k = 0 keeps its
    // strength. Dividing by copies_ keeps two detuned copies from peaking higher than one.
    for (std::size_t k = 0; k < partials_; ++k)
      amps_[k] = voice.partials[k] * float(std::exp(-voice.brightDecay * double(k) * t0)) / copies_;
    for (std::size_t i = std::max(block, pos_); i < std::min(end, stop); ++i) {
      const float e = float(e0 + (e1 - e0) * double(i - block) / kBlock);
      float s = 0;
      for (int c = 0; c < copies_; ++c) {
        phase_[c] += step[c];
        for (std::size_t k = 0; k < partials_; ++k)
          s += amps_[k] * SineOfPhase(phase_[c] * std::uint32_t(k + 1));
      }
      *out++ = s * e;
    }
  }
  pos_ = stop;
}

NoiseVoice::NoiseVoice(double lo, double hi, float gain, const Envelope& env, std::size_t length,
                       Noise noise)
    : lo_(lo),
      gain_(gain),
      env_(env),
      length_(length),
      noise_(noise),
      top1_(hi),
      top2_(hi),
      bottom_(std::max(lo, 1.0)) {}

void NoiseVoice::Render(float* out, std::size_t count) {
  const std::size_t stop = std::min(pos_ + count, length_);
  for (std::size_t block = pos_ / kBlock * kBlock; block < stop; block += kBlock) {
    const std::size_t end = std::min(block + kBlock, length_);
    const double e0 = env_.At(double(block) / kRate) * gain_;
    const double e1 = env_.At(double(end) / kRate) * gain_;
    for (std::size_t i = std::max(block, pos_); i < std::min(end, stop); ++i) {
      // Two low-passes in a row cut more steeply above the top edge; subtracting what bottom_ lets
      // through removes the part below lo_.
      const float x = top2_(top1_(noise_.Next()));
      *out++ = (lo_ > 0 ? x - bottom_(x) : x) * float(e0 + (e1 - e0) * double(i - block) / kBlock);
    }
  }
  pos_ = stop;
}

// The pitch moves by equal ratios, so 110 to 38 Hz passes about 65 Hz halfway. The ratio uses the
// envelope's length, so a sweep cut short by the end of the piece keeps its pace. Both frequencies
// must be above 0.
SweepVoice::SweepVoice(double hz0, double hz1, float gain, const Envelope& env,
                       std::size_t length)
    : gain_(gain),
      env_(env),
      length_(length),
      hz_(hz0),
      glide_(std::pow(hz1 / hz0, 1 / (std::max(env.length(), 1e-3) * kRate))) {}

void SweepVoice::Render(float* out, std::size_t count) {
  const std::size_t stop = std::min(pos_ + count, length_);
  for (std::size_t i = pos_; i < stop; ++i) {
    phase_ += PhaseStep(hz_);
    hz_ *= glide_;
    *out++ = SineOfPhase(phase_) * float(env_.At(double(i) / kRate)) * gain_;
  }
  pos_ = stop;
}

BedVoice::BedVoice(double lo, double hi, float gain, double rate, float depth, std::size_t length,
                   Noise noise)
    : gain_(gain),
      depth_(depth),
      rate_(rate),
      length_(length),
      noise_(noise),
      l1_(hi),
      l2_(hi),
      lLow_(lo),
      r1_(hi),
      r2_(hi),
      rLow_(lo) {}

void BedVoice::Render(float* interleaved, std::size_t count) {
  const std::size_t stop = std::min(pos_ + count, length_);
  for (std::size_t i = pos_; i < stop; ++i) {
    // The two sines weigh 0.3 and 0.2 around 0.5, so the swell stays between 1 - depth_ and 1: a
    // depth of 0.4 gives 0.6 to 1.
    const double t = double(i) / kRate;
    // Two slow waves that do not repeat within a loop, so gusts vary.
    const float swell = 1 - depth_ * (0.5f + 0.3f * Sine(t * rate_) +
                                      0.2f * Sine(t * rate_ * 2.37 + 0.3));
    // Left draws first, then right; Score::AddBed skips the same two draws per frame.
    const float l = l2_(l1_(noise_.Next())), r = r2_(r1_(noise_.Next()));
    *interleaved++ = (l - lLow_(l)) * gain_ * swell;
    *interleaved++ = (r - rLow_(r)) * gain_ * swell;
  }
  pos_ = stop;
}

// Returns what went in line.size() frames ago and stores the input plus a softened share of it, so
// echoes lose their highs on each round. They die away only with a feedback below 1.
float Room::Comb::operator()(float x) {
  const float out = line[pos];
  damp += 0.35f * (out - damp);
  line[pos] = x + damp * feedback;
  if (++pos == line.size()) pos = 0;
  return out;
}

float Room::AllPass::operator()(float x) {
  const float delayed = line[pos];
  const float out = delayed - 0.5f * x;
  line[pos] = x + 0.5f * delayed;
  if (++pos == line.size()) pos = 0;
  return out;
}

Room::Room(float wet, float roomSeconds, float feedback) : wet_(wet) {
  // Prime-ish delay ratios keep the echoes from lining up into a ring; the right side is a
  // little longer so the room sounds wide.
  constexpr std::array<double, 4> kCombs{1.0, 1.137, 1.271, 1.383};
  // A roomSeconds of 0.06 gives left lines of about 60, 68, 76 and 83 ms. Each line needs at least
  // one frame, as Comb reads it unchecked.
  for (int side = 0; side < 2; ++side) {
    Side& s = sides_[side];
    for (double ratio : kCombs)
      s.combs.push_back(
          {std::vector<float>(std::size_t(roomSeconds * ratio * (1 + 0.023 * side) * kRate)),
           feedback});
    s.a1.line.resize(std::size_t(0.0051 * kRate));
    s.a2.line.resize(std::size_t(0.0017 * kRate));
  }
}

void Room::Process(float* interleaved, std::size_t frames) {
  for (std::size_t side = 0; side < 2; ++side) {
    Side& s = sides_[side];
    for (std::size_t i = 0; i < frames; ++i) {
      float& x = interleaved[2 * i + side];
      float sum = 0;
      for (Comb& c : s.combs) sum += c(x);
      x += wet_ * s.a2(s.a1(sum * 0.25f));
    }
  }
}

float FadeGain(std::size_t i, std::size_t frames, std::size_t fadeIn, std::size_t fadeOut) {
  float g = 1;
  // A fade of 0 frames fails its test, so it is never divided by. With 100 frames and a fade-out
  // of 10, frame 90 has gain 1, frame 95 has 0.5 and frame 99 has 0.1.
  if (i < fadeIn) g = float(i) / float(fadeIn);
  if (i + fadeOut > frames) g = std::min(g, float(frames - i) / float(fadeOut));
  return g;
}

std::int16_t ToSample(float v, float scale) {
  return std::int16_t(std::nearbyint(std::clamp(v * scale, -32767.f, 32767.f)));
}

void Buffer::AddNote(double start, double midi, float gain, const Envelope& env,
                     const Voice& voice, float pan) {
  // Start, gain and pan stay out of the key because they are applied while summing, so a repeat at
  // another place or level reuses the samples.
  Note key{midi, env, voice};
  auto it = notes_.find(key);
  if (it == notes_.end()) {
    NoteVoice renderer(key);
    // Rendered at full length even if the buffer cuts this use short, because a later use may need
    // more of it.
    std::vector<float> samples(renderer.length());
    renderer.Render(samples.data(), samples.size());
    it = notes_.emplace(key, std::move(samples)).first;
  }
  const std::vector<float>& note = it->second;
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t count = std::min(frames_ - std::min(first, frames_), note.size());
  const auto [gl, gr] = PanGains(pan);
  for (std::size_t i = 0; i < count; ++i) {
    data_[2 * (first + i)] += note[i] * gain * gl;
    data_[2 * (first + i) + 1] += note[i] * gain * gr;
  }
}

void Buffer::AddSweep(double start, double hz0, double hz1, float gain, const Envelope& env,
                      float pan) {
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t count = std::min(frames_ - std::min(first, frames_),
                                     std::size_t(env.length() * kRate));
  const auto [gl, gr] = PanGains(pan);
  std::vector<float> samples(count);
  SweepVoice(hz0, hz1, gain, env, count).Render(samples.data(), count);
  for (std::size_t i = 0; i < count; ++i) {
    data_[2 * (first + i)] += samples[i] * gl;
    data_[2 * (first + i) + 1] += samples[i] * gr;
  }
}

void Buffer::AddNoise(double start, double lo, double hi, float gain, const Envelope& env,
                      Noise& noise, float pan) {
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t count = std::min(frames_ - std::min(first, frames_),
                                     std::size_t(env.length() * kRate));
  const auto [gl, gr] = PanGains(pan);
  NoiseVoice voice(lo, hi, gain, env, count, noise);
  std::vector<float> samples(count);
  voice.Render(samples.data(), count);
  for (std::size_t i = 0; i < count; ++i) {
    data_[2 * (first + i)] += samples[i] * gl;
    data_[2 * (first + i) + 1] += samples[i] * gr;
  }
  // Hands the advanced generator back; without this the next noise would repeat the same draws.
  noise = voice.noise();
}

void Buffer::Reverb(float wet, float roomSeconds, float feedback) {
  // Covers only what has been added so far: later sounds stay dry, and the echoes stop at the
  // buffer's end.
  Room(wet, roomSeconds, feedback).Process(data_.data(), frames_);
}

void Buffer::Fade(double in, double out) {
  const auto fin = std::size_t(in * kRate), fout = std::size_t(out * kRate);
  for (std::size_t i = 0; i < frames_; ++i) {
    const float g = FadeGain(i, frames_, fin, fout);
    data_[2 * i] *= g;
    data_[2 * i + 1] *= g;
  }
}

engine::AudioClipPtr Buffer::ToClip(std::string name, float peak) const {
  float loudest = 1e-6f;
  for (float v : data_) loudest = std::max(loudest, std::abs(v));
  const float scale = peak / loudest * 32767.f;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->samples.resize(data_.size());
  for (std::size_t i = 0; i < data_.size(); ++i)
    clip->samples[i] = ToSample(data_[i], scale);
  return clip;
}

}  // namespace content::synth
