// SDL2_mixer backend: one mixer channel per voice, chunks made once per clip; streamed clips
// are read into the mix as it plays.
#include "engine/window/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
// A streamed clip plays this many frames of silence over and over (enough of them to span the
// clip), and an effect puts the stream's samples in their place.
constexpr std::size_t kSilenceFrames = 4096;

// One playing of a streamed clip, owned by its channel's effect.
struct StreamVoice {
  AudioClipPtr clip;
  std::unique_ptr<AudioStream> stream;
  std::size_t left;  // frames to the clip's end
  bool loop;
};

// Mixer hands an effect its own copy of the chunk's bytes before volume and panning, so
// writing the stream there plays it like any chunk; runs on the audio thread.
void ReadStream(int, void* bytes, int length, void* data) {
  auto& voice = *static_cast<StreamVoice*>(data);
  auto* out = static_cast<std::int16_t*>(bytes);
  std::size_t frames = std::size_t(length) / (2 * sizeof(std::int16_t));
  while (frames > 0) {
    if (voice.left == 0) {
      if (!voice.loop) {
        std::fill(out, out + 2 * frames, std::int16_t(0));
        return;
      }
      voice.stream = voice.clip->openStream();
      voice.left = voice.clip->frames();
    }
    const std::size_t n = std::min(frames, voice.left);
    voice.stream->Read(out, n);
    out += 2 * n;
    frames -= n;
    voice.left -= n;
  }
}

void EndStream(int, void* data) { delete static_cast<StreamVoice*>(data); }

class MixerAudioBackend : public AudioBackend {
 public:
  MixerAudioBackend()
      : channels_(kInitialChannels),
        silenceSamples_(2 * kSilenceFrames),
        silence_(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silenceSamples_.data()),
                                   Uint32(silenceSamples_.size() * sizeof(std::int16_t)))) {
    Mix_AllocateChannels(kInitialChannels);
  }

  ~MixerAudioBackend() override {
    Mix_HaltChannel(-1);  // ends the streams' effects, which free them
    for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
    if (silence_) Mix_FreeChunk(silence_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  VoiceId Play(const AudioClipPtr& clip, float volume, float pan, bool loop) override {
    const bool streamed = clip && clip->streamed();
    Mix_Chunk* chunk = streamed ? (clip->frames() > 0 ? silence_ : nullptr) : ChunkFor(clip);
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0) return 0;
    Channel& c = channels_[std::size_t(channel)];
    c.volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(channel);
    // The stream's effect goes first, so panning works on its samples. Both are set on the
    // idle channel before the start, so no sample plays unpanned; mixer drops a channel's
    // effects when its sound ends (255 / 255 is no panning).
    if (streamed && !StartStream(channel, clip, loop)) return 0;
    pan = std::clamp(pan, -1.f, 1.f);
    Mix_SetPanning(channel, Uint8(255 * std::min(1.f, 1 - pan)),
                   Uint8(255 * std::min(1.f, 1 + pan)));
    // Enough rounds of the silence to cover the stream; its end plays as silence.
    const int rounds = int((clip->frames() + kSilenceFrames - 1) / kSilenceFrames);
    const int loops = loop ? -1 : streamed ? rounds - 1 : 0;
    if (Mix_PlayChannel(channel, chunk, loops) < 0) {
      log::Warn("Cannot play sound '{}': {}", clip->name, Mix_GetError());
      if (streamed) Mix_UnregisterAllEffects(channel);
      return 0;
    }
    ++c.generation;
    return (VoiceId(c.generation) << 32) | VoiceId(channel);
  }

  void Stop(VoiceId voice) override {
    if (const int channel = LiveChannel(voice); channel >= 0) Mix_HaltChannel(channel);
  }

  void SetVolume(VoiceId voice, float volume) override {
    if (const int channel = LiveChannel(voice); channel >= 0) {
      channels_[std::size_t(channel)].volume = std::clamp(volume, 0.f, 1.f);
      ApplyVolume(channel);
    }
  }

  bool IsPlaying(VoiceId voice) const override { return LiveChannel(voice) >= 0; }

  void SetMasterVolume(float volume) override {
    master_ = std::clamp(volume, 0.f, 1.f);
    for (int channel = 0; channel < int(channels_.size()); ++channel) ApplyVolume(channel);
  }

  // Frees the chunks of clips nobody else holds any more, once they are silent.
  void Update(float) override {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.use_count() == 1 && !IsChunkPlaying(it->second.chunk)) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  bool StartStream(int channel, const AudioClipPtr& clip, bool loop) {
    auto* voice = new StreamVoice{clip, clip->openStream(), clip->frames(), loop};
    if (!Mix_RegisterEffect(channel, ReadStream, EndStream, voice)) {
      log::Warn("Cannot play sound '{}': {}", clip->name, Mix_GetError());
      delete voice;
      return false;
    }
    return true;
  }

  struct Channel {
    std::uint32_t generation = 0;  // bumps on every start, so older voice ids go stale
    float volume = 1;
  };
  struct ChunkEntry {
    AudioClipPtr clip;  // keeps the samples the chunk points into alive
    Mix_Chunk* chunk;
  };

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
    if (!clip || clip->samples.empty()) return nullptr;
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    // The device was opened in the clips' own format, so the samples play as they are; mixer
    // never writes into a chunk's memory.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
    Mix_Chunk* chunk =
        Mix_QuickLoad_RAW(bytes, Uint32(clip->samples.size() * sizeof(std::int16_t)));
    if (!chunk) {
      log::Warn("Cannot load sound '{}': {}", clip->name, Mix_GetError());
      return nullptr;
    }
    chunks_.emplace(clip.get(), ChunkEntry{clip, chunk});
    return chunk;
  }

  // An idle channel, growing the pool when every one is busy; -1 when the pool is full.
  int FreeChannel() {
    for (int channel = 0; channel < int(channels_.size()); ++channel)
      if (!Mix_Playing(channel)) return channel;
    if (int(channels_.size()) >= kMaxChannels) {
      log::Warn("All {} sound channels are busy", kMaxChannels);
      return -1;
    }
    const int first = int(channels_.size());
    channels_.resize(std::size_t(std::min(kMaxChannels, first * 2)));
    Mix_AllocateChannels(int(channels_.size()));
    return first;
  }

  int LiveChannel(VoiceId voice) const {
    const auto channel = std::size_t(voice & 0xffffffffu);
    const auto generation = std::uint32_t(voice >> 32);
    if (voice == 0 || channel >= channels_.size()) return -1;
    if (channels_[channel].generation != generation || !Mix_Playing(int(channel))) return -1;
    return int(channel);
  }

  bool IsChunkPlaying(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < int(channels_.size()); ++channel)
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    return false;
  }

  void ApplyVolume(int channel) {
    const float volume = channels_[std::size_t(channel)].volume * master_;
    Mix_Volume(channel, int(volume * MIX_MAX_VOLUME + 0.5f));
  }

  std::vector<Channel> channels_;
  std::vector<std::int16_t> silenceSamples_;
  Mix_Chunk* silence_;
  std::unordered_map<const AudioClip*, ChunkEntry> chunks_;
  float master_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("No sound: {}", SDL_GetError());
    return std::make_unique<NullAudioBackend>();
  }
  // No allowed changes: SDL converts to the device, so the chunks stay in the clips' format.
  if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log::Warn("No sound: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
