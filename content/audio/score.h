// A long piece (the music) kept as its notes and mixed a block at a time as it plays: the
// samples a Buffer would hold, with a few thousand frames of them in memory at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/audio/synth.h"
#include "engine/audio/audio_clip.h"

namespace content::synth {

class Score {
 public:
  explicit Score(double seconds) : frames_(std::size_t(seconds * kRate)) {}
  std::size_t frames() const { return frames_; }

  // As Buffer's, mixed in the order they were added.
  void AddNote(double start, double midi, float gain, const Envelope& env, const Voice& voice,
               float pan = 0);
  void AddNoise(double start, double lo, double hi, float gain, const Envelope& env, Noise& noise,
                float pan = 0);
  void AddSweep(double start, double hz0, double hz1, float gain, const Envelope& env,
                float pan = 0);
  // A BedVoice under the whole piece.
  void AddBed(double lo, double hi, float gain, double rate, float depth, Noise& noise);
  // Over the mixed sounds: a room (Buffer::Reverb), then fades (Buffer::Fade).
  void SetReverb(float wet, float roomSeconds, float feedback);
  void SetFade(double in, double out);
  // Last, folds the final `seconds` over the start so the piece loops without a click; that
  // shortens it by as much.
  void SetLoop(double seconds);
  std::size_t loopOverlap() const { return overlap_; }
  std::size_t length() const { return frames_ - overlap_; }  // frames, once folded

 private:
  friend class ScorePlayer;
  struct NoiseSpec {
    double lo, hi;
    Envelope env;
    Noise noise;  // as it stood when the noise was added
  };
  struct SweepSpec {
    double hz0, hz1;
    Envelope env;
  };
  struct BedSpec {
    double lo, hi, rate;
    float depth;
    Noise noise;
  };
  struct Event {
    std::size_t first, count;  // frames it covers (cut at the piece's end)
    float gain, gl, gr;
    std::variant<Note, NoiseSpec, SweepSpec, BedSpec> sound;
  };
  struct RoomSpec {
    float wet, roomSeconds, feedback;
  };

  std::size_t frames_;
  std::vector<Event> events_;
  std::optional<RoomSpec> room_;
  std::size_t fadeIn_ = 0, fadeOut_ = 0;
  std::size_t overlap_ = 0;
};

// Mixes a score from its start, a stretch at a time (before any loop folding).
class ScorePlayer {
 public:
  explicit ScorePlayer(std::shared_ptr<const Score> score);
  // The next `frames` frames, interleaved float stereo; silence past the end.
  void Mix(float* out, std::size_t frames);

 private:
  std::shared_ptr<const Score> score_;
  std::size_t pos_ = 0;
  // The event whose voice is sounding, by index; empty before its start and after its end.
  using Sounding = std::variant<std::monostate, NoteVoice, NoiseVoice, SweepVoice, BedVoice>;
  void Start(const Score::Event& event, Sounding& voice);

  std::vector<Sounding> voices_;
  std::optional<Room> room_;
  std::vector<float> scratch_;
};

// A streamed clip of the score, scaled so its loudest sample reaches `peak` (0..1) like
// Buffer::ToClip; finding that sample mixes the whole score once, here. A folded loop keeps
// its start, where the end is mixed in, as samples.
engine::AudioClipPtr ToStreamedClip(std::shared_ptr<const Score> score, std::string name,
                                    float peak);

}  // namespace content::synth
