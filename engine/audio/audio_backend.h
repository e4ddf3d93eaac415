// What plays sound: SDL2_mixer in the window, a silent clock-driven stand-in headless.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip; volume 0..1, pan -1 (left) .. 1 (right). Returns 0 when it cannot play.
  virtual VoiceId Play(const AudioClipPtr& clip, float volume, float pan, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Master volume 0..1 (the mute on focus loss sets 0).
  virtual void SetMasterVolume(float volume) = 0;
  // Called once per frame with the real frame time.
  virtual void Update(float /*unscaledDelta*/) {}
};

// Plays nothing; a voice "plays" for its clip's length of frame time (loops forever), so the
// game's music and fades behave the same headless.
class NullAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const AudioClipPtr& clip, float volume, float pan, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetMasterVolume(float volume) override { master_ = volume; }
  void Update(float unscaledDelta) override;

  // The current volume of a playing voice (nothing once it ended), and the master volume.
  std::optional<float> VolumeOf(VoiceId voice) const;
  float masterVolume() const { return master_; }

  // What was played, for tests.
  struct Played {
    AudioClipPtr clip;
    float volume;
    float pan;
    bool loop;
    VoiceId voice;
  };
  const std::vector<Played>& history() const { return history_; }

 private:
  struct Voice {
    VoiceId id;
    double remaining;  // seconds
    bool loop;
    float volume;
  };

  std::vector<Voice> voices_;
  std::vector<Played> history_;
  VoiceId next_ = 1;
  float master_ = 1;
};

}  // namespace engine
