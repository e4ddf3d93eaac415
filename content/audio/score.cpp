// The score's events, their mixing block by block, and its stream of 16-bit samples.
#include "content/audio/score.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::synth {

namespace {

// Keeps a long piece as a list of events and renders it in stretches, so that memory follows the
// notes rather than the samples. The Add calls clip events to the piece; ScorePlayer::Mix starts a
// voice when its event begins, drops it at the end, and runs the room and the fades over the sum.
// ToStreamedClip sends one player through the whole piece to find the scale and fold the loop, and
// each ScoreStream plays with another. Players only go forward, and a score needs its events
// before a player is made.
constexpr std::size_t kStreamBlock = 1024;  // frames mixed per step of a stream

// Where a loop is folded, frame i of its start blends with the matching frame of its end.
float Folded(float start, float end, std::size_t i, std::size_t overlap) {
  // The squares of sine and cosine add up to one, so unrelated material keeps its level through
  // the blend. With an overlap of 4, frame 0 takes 0.195 of the start and 0.981 of the end, and so
  // carries on from the loop's last frame.
  const double w = (double(i) + 0.5) / double(overlap) * std::numbers::pi / 2;
  return start * float(std::sin(w)) + end * float(std::cos(w));
}

// Reads a score out as 16-bit samples at a fixed scale; a folded loop's start comes from
// `head`, while the player mixes on underneath to reach the rest.
class ScoreStream : public engine::AudioStream {
 public:
  ScoreStream(std::shared_ptr<const Score> score, float scale,
              std::shared_ptr<const std::vector<std::int16_t>> head)
      : overlap_(score->loopOverlap()),
        length_(score->length()),
        player_(std::move(score)),
        scale_(scale),
        head_(std::move(head)),
        mix_(2 * kStreamBlock) {}

  void Read(std::int16_t* out, std::size_t frames) override {
    while (frames > 0) {
      const std::size_t n = std::min(frames, kStreamBlock);
      // Mixed even while the output comes from head_: voices and room carry state from frame to
      // frame, so the player cannot skip ahead to overlap_.
      player_.Mix(mix_.data(), n);
      for (std::size_t i = 0; i < 2 * n; ++i, ++out) {
        const std::size_t frame = pos_ + i / 2;
        *out = frame < overlap_  ? (*head_)[2 * pos_ + i]
               : frame < length_ ? ToSample(mix_[i], scale_)
                                 : std::int16_t(0);
      }
      pos_ += n;
      frames -= n;
    }
  }

 private:
  // overlap_ and length_ stand before player_ because members are initialised in this order, and
  // player_'s initialiser moves the score pointer away.
  std::size_t overlap_, length_, pos_ = 0;
  ScorePlayer player_;
  float scale_;
  std::shared_ptr<const std::vector<std::int16_t>> head_;
  std::vector<float> mix_;
};

}  // namespace

void Score::AddNote(double start, double midi, float gain, const Envelope& env, const Voice& voice,
                    float pan) {
  // A negative start is moved to 0, and the count is cut to what is left of the piece. A start
  // past the end gives a count of 0, which Mix passes over.
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t length = std::size_t(env.length() * kRate);
  const std::size_t count = std::min(frames_ - std::min(first, frames_), length);
  const auto [gl, gr] = PanGains(pan);
  events_.push_back({first, count, gain, gl, gr, Note{midi, env, voice}});
}

void Score::AddNoise(double start, double lo, double hi, float gain, const Envelope& env,
                     Noise& noise, float pan) {
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t count =
      std::min(frames_ - std::min(first, frames_), std::size_t(env.length() * kRate));
  const auto [gl, gr] = PanGains(pan);
  // The generator is copied in before the loop below advances it by one draw per frame, just what
  // NoiseVoice uses, so the noise can be rendered later and still come out the same.
  events_.push_back({first, count, gain, gl, gr, NoiseSpec{lo, hi, env, noise}});
  // Later draws continue after this noise's, as they would after Buffer's.
  for (std::size_t i = 0; i < count; ++i) noise.Next();
}

void Score::AddSweep(double start, double hz0, double hz1, float gain, const Envelope& env,
                     float pan) {
  const auto first = std::size_t(std::max(0.0, start * kRate));
  const std::size_t count =
      std::min(frames_ - std::min(first, frames_), std::size_t(env.length() * kRate));
  const auto [gl, gr] = PanGains(pan);
  events_.push_back({first, count, gain, gl, gr, SweepSpec{hz0, hz1, env}});
}

void Score::AddBed(double lo, double hi, float gain, double rate, float depth, Noise& noise) {
  events_.push_back({0, frames_, gain, 1, 1, BedSpec{lo, hi, rate, depth, noise}});
  // A bed draws twice per frame, once for each side.
  for (std::size_t i = 0; i < 2 * frames_; ++i) noise.Next();
}

void Score::SetLoop(double seconds) {
  // Half the piece at most, so the start and the end being folded never share a frame.
  overlap_ = std::min(std::size_t(seconds * kRate), frames_ / 2);
}

void Score::SetReverb(float wet, float roomSeconds, float feedback) {
  room_ = RoomSpec{wet, roomSeconds, feedback};
}

void Score::SetFade(double in, double out) {
  fadeIn_ = std::size_t(in * kRate);
  fadeOut_ = std::size_t(out * kRate);
}

// Makes one voice slot per event; Mix finds them by event number, so events added to the score
// afterwards would run past them.
ScorePlayer::ScorePlayer(std::shared_ptr<const Score> score)
    : score_(std::move(score)), voices_(score_->events_.size()) {
  if (const auto& r = score_->room_) room_.emplace(r->wet, r->roomSeconds, r->feedback);
}

void ScorePlayer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.f);
  const Score& score = *score_;
  const std::size_t begin = std::min(pos_, score.frames_);
  const std::size_t end = std::min(pos_ + frames, score.frames_);
  if (scratch_.size() < 2 * frames) scratch_.resize(2 * frames);
  float* const scratch = scratch_.data();
  // Events in the order they were added, so each sample sums them as Buffer does.
  for (std::size_t e = 0; e < score.events_.size(); ++e) {
    const Score::Event& event = score.events_[e];
    // For a stretch of frames 1024 to 2048 and an event covering 1500 to 2500, from is 1500 and to
    // is 2048: 548 frames land 476 frames into out, and the next stretch renders the other 452.
    const std::size_t from = std::max(begin, event.first);
    const std::size_t to = std::min(end, event.first + event.count);
    if (from >= to) continue;
    auto& voice = voices_[e];
    if (from == event.first) Start(event, voice);
    float* mixed = out + 2 * (from - pos_);
    const std::size_t n = to - from;
    if (auto* bed = std::get_if<BedVoice>(&voice)) {
      bed->Render(scratch, n);
      for (std::size_t i = 0; i < 2 * n; ++i) mixed[i] += scratch[i];
    } else {
      // A note's gain is the event's; the other voices apply theirs.
      float gl = event.gl, gr = event.gr;
      if (auto* note = std::get_if<NoteVoice>(&voice)) {
        note->Render(scratch, n);
        for (std::size_t i = 0; i < n; ++i) {
          mixed[2 * i] += scratch[i] * event.gain * gl;
          mixed[2 * i + 1] += scratch[i] * event.gain * gr;
        }
      } else {
        if (auto* noise = std::get_if<NoiseVoice>(&voice))
          noise->Render(scratch, n);
        else
          std::get<SweepVoice>(voice).Render(scratch, n);
        for (std::size_t i = 0; i < n; ++i) {
          mixed[2 * i] += scratch[i] * gl;
          mixed[2 * i + 1] += scratch[i] * gr;
        }
      }
    }
    if (to == event.first + event.count) voice = std::monostate{};
  }
  // The room comes before the fades so that its echoes fade out too.
  if (room_ && end > begin) room_->Process(out + 2 * (begin - pos_), end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    const float g = FadeGain(i, score.frames_, score.fadeIn_, score.fadeOut_);
    out[2 * (i - pos_)] *= g;
    out[2 * (i - pos_) + 1] *= g;
  }
  pos_ += frames;
}

void ScorePlayer::Start(const Score::Event& event, Sounding& voice) {
  if (const auto* note = std::get_if<Note>(&event.sound)) {
    voice.emplace<NoteVoice>(*note);
  } else if (const auto* n = std::get_if<Score::NoiseSpec>(&event.sound)) {
    voice.emplace<NoiseVoice>(n->lo, n->hi, event.gain, n->env, event.count, n->noise);
  } else if (const auto* sweep = std::get_if<Score::SweepSpec>(&event.sound)) {
    voice.emplace<SweepVoice>(sweep->hz0, sweep->hz1, event.gain, sweep->env, event.count);
  } else {
    const auto& bed = std::get<Score::BedSpec>(event.sound);
    voice.emplace<BedVoice>(bed.lo, bed.hi, event.gain, bed.rate, bed.depth, event.count,
                            bed.noise);
  }
}

engine::AudioClipPtr ToStreamedClip(std::shared_ptr<const Score> score, std::string name,
                                    float peak) {
  const std::size_t overlap = score->loopOverlap(), length = score->length();
  std::vector<float> head(2 * overlap);  // the loop's start, its end folded in
  float loudest = 1e-6f;
  {
    ScorePlayer player(score);
    std::vector<float> mix(2 * kStreamBlock);
    for (std::size_t at = 0; at < score->frames(); at += kStreamBlock) {
      const std::size_t n = std::min(kStreamBlock, score->frames() - at);
      player.Mix(mix.data(), n);
      // Frames before overlap wait in head, the middle is measured at once, and frames from length
      // on fold into head. Head is measured after the loop, as its values change until then.
      for (std::size_t i = 0; i < 2 * n; ++i) {
        const std::size_t frame = at + i / 2, side = i % 2;
        if (frame < overlap)
          head[i + 2 * at] = mix[i];
        else if (frame < length)
          loudest = std::max(loudest, std::abs(mix[i]));
        else
          head[2 * (frame - length) + side] =
              Folded(head[2 * (frame - length) + side], mix[i], frame - length, overlap);
      }
    }
  }
  for (float v : head) loudest = std::max(loudest, std::abs(v));
  // With a peak of 0.7 and a loudest sample of 1.4 the scale is 16383.5, and that sample becomes
  // 22937. The floor of 1e-6 on loudest keeps a silent piece from dividing by zero.
  const float scale = peak / loudest * 32767.f;
  auto headSamples = std::make_shared<std::vector<std::int16_t>>(head.size());
  for (std::size_t i = 0; i < head.size(); ++i) (*headSamples)[i] = ToSample(head[i], scale);

  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->streamFrames = length;
  // Each opened stream gets a player of its own, starting at frame 0, while the score and the head
  // samples are shared.
  clip->openStream = [score = std::move(score), scale,
                      head = std::shared_ptr<const std::vector<std::int16_t>>(
                          std::move(headSamples))]() -> std::unique_ptr<engine::AudioStream> {
    return std::make_unique<ScoreStream>(score, scale, head);
  };
  return clip;
}

}  // namespace content::synth
