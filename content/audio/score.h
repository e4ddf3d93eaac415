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
  // Over the mixed notes: a room (Buffer::Reverb), then fades (Buffer::Fade).
  void SetReverb(float wet, float roomSeconds, float feedback);
  void SetFade(double in, double out);

 private:
  friend class ScorePlayer;
  struct NoiseSpec {
    double lo, hi;
    Envelope env;
    Noise noise;  // as it stood when the noise was added
  };
  struct Event {
    std::size_t first, count;  // frames it covers (cut at the piece's end)
    float gain, gl, gr;
    std::variant<Note, NoiseSpec> sound;
  };
  struct RoomSpec {
    float wet, roomSeconds, feedback;
  };

  std::size_t frames_;
  std::vector<Event> events_;
  std::optional<RoomSpec> room_;
  std::size_t fadeIn_ = 0, fadeOut_ = 0;
};

// Mixes a score from its start, a stretch at a time.
class ScorePlayer {
 public:
  explicit ScorePlayer(std::shared_ptr<const Score> score);
  // The next `frames` frames, interleaved float stereo; silence past the end.
  void Mix(float* out, std::size_t frames);

 private:
  std::shared_ptr<const Score> score_;
  std::size_t pos_ = 0;
  // The event whose voice is sounding, by index; empty before its start and after its end.
  std::vector<std::variant<std::monostate, NoteVoice, NoiseVoice>> voices_;
  std::optional<Room> room_;
  std::vector<float> mono_;
};

// A streamed clip of the score, scaled so its loudest sample reaches `peak` (0..1) like
// Buffer::ToClip; finding that sample mixes the whole score once, here.
engine::AudioClipPtr ToStreamedClip(std::shared_ptr<const Score> score, std::string name,
                                    float peak);

}  // namespace content::synth
