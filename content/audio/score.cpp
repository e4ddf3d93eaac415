// The score's events, their mixing block by block, and its stream of 16-bit samples.
#include "content/audio/score.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

namespace {

constexpr std::size_t kStreamBlock = 1024;  // frames mixed per step of a stream

// Reads a score out as 16-bit samples at a fixed scale.
class ScoreStream : public engine::AudioStream {
 public:
  ScoreStream(std::shared_ptr<const Score> score, float scale)
      : player_(std::move(score)), scale_(scale), mix_(2 * kStreamBlock) {}

  void Read(std::int16_t* out, std::size_t frames) override {
    while (frames > 0) {
      const std::size_t n = std::min(frames, kStreamBlock);
      player_.Mix(mix_.data(), n);
      for (std::size_t i = 0; i < 2 * n; ++i) *out++ = ToSample(mix_[i], scale_);
      frames -= n;
    }
  }

 private:
  ScorePlayer player_;
  float scale_;
  std::vector<float> mix_;
};

}  // namespace

void Score::AddNote(double start, double midi, float gain, const Envelope& env,
                    const Voice& voice, float pan) {
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t length = std::size_t(env.length() * kRate);
  const std::size_t count = std::min(frames_ - std::min(first, frames_), length);
  const auto [gl, gr] = PanGains(pan);
  events_.push_back({first, count, gain, gl, gr, Note{midi, env, voice}});
}

void Score::AddNoise(double start, double lo, double hi, float gain, const Envelope& env,
                     Noise& noise, float pan) {
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t count = std::min(frames_ - std::min(first, frames_),
                                     std::size_t(env.length() * kRate));
  const auto [gl, gr] = PanGains(pan);
  events_.push_back({first, count, gain, gl, gr, NoiseSpec{lo, hi, env, noise}});
  // Later draws continue after this noise's, as they would after Buffer's.
  for (std::size_t i = 0; i < count; ++i) noise.Next();
}

void Score::SetReverb(float wet, float roomSeconds, float feedback) {
  room_ = RoomSpec{wet, roomSeconds, feedback};
}

void Score::SetFade(double in, double out) {
  fadeIn_ = std::size_t(in * kRate);
  fadeOut_ = std::size_t(out * kRate);
}

ScorePlayer::ScorePlayer(std::shared_ptr<const Score> score)
    : score_(std::move(score)), voices_(score_->events_.size()) {
  if (const auto& r = score_->room_) room_.emplace(r->wet, r->roomSeconds, r->feedback);
}

void ScorePlayer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.f);
  const Score& score = *score_;
  const std::size_t begin = std::min(pos_, score.frames_);
  const std::size_t end = std::min(pos_ + frames, score.frames_);
  if (mono_.size() < frames) mono_.resize(frames);
  // Events in the order they were added, so each sample sums them as Buffer does.
  for (std::size_t e = 0; e < score.events_.size(); ++e) {
    const Score::Event& event = score.events_[e];
    const std::size_t from = std::max(begin, event.first);
    const std::size_t to = std::min(end, event.first + event.count);
    if (from >= to) continue;
    auto& voice = voices_[e];
    if (from == event.first) {
      if (const auto* note = std::get_if<Note>(&event.sound)) {
        voice.emplace<NoteVoice>(*note);
      } else {
        const auto& n = std::get<Score::NoiseSpec>(event.sound);
        voice.emplace<NoiseVoice>(n.lo, n.hi, event.gain, n.env, event.count, n.noise);
      }
    }
    float* mixed = out + 2 * (from - pos_);
    const std::size_t n = to - from;
    if (auto* note = std::get_if<NoteVoice>(&voice)) {
      note->Render(mono_.data(), n);
      for (std::size_t i = 0; i < n; ++i) {
        mixed[2 * i] += mono_[i] * event.gain * event.gl;
        mixed[2 * i + 1] += mono_[i] * event.gain * event.gr;
      }
    } else {
      std::get<NoiseVoice>(voice).Render(mono_.data(), n);
      for (std::size_t i = 0; i < n; ++i) {
        mixed[2 * i] += mono_[i] * event.gl;
        mixed[2 * i + 1] += mono_[i] * event.gr;
      }
    }
    if (to == event.first + event.count) voice = std::monostate{};
  }
  if (room_ && end > begin) room_->Process(out + 2 * (begin - pos_), end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    const float g = FadeGain(i, score.frames_, score.fadeIn_, score.fadeOut_);
    out[2 * (i - pos_)] *= g;
    out[2 * (i - pos_) + 1] *= g;
  }
  pos_ += frames;
}

engine::AudioClipPtr ToStreamedClip(std::shared_ptr<const Score> score, std::string name,
                                    float peak) {
  float loudest = 1e-6f;
  {
    ScorePlayer player(score);
    std::vector<float> mix(2 * kStreamBlock);
    for (std::size_t at = 0; at < score->frames(); at += kStreamBlock) {
      const std::size_t n = std::min(kStreamBlock, score->frames() - at);
      player.Mix(mix.data(), n);
      for (std::size_t i = 0; i < 2 * n; ++i) loudest = std::max(loudest, std::abs(mix[i]));
    }
  }
  const float scale = peak / loudest * 32767.f;
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->streamFrames = score->frames();
  clip->openStream = [score = std::move(score), scale]() -> std::unique_ptr<engine::AudioStream> {
    return std::make_unique<ScoreStream>(score, scale);
  };
  return clip;
}

}  // namespace content::synth
