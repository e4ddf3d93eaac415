// Sound reaches the device: SDL's disk driver records the mixer's output to a file; a streamed
// clip plays its stream's samples as they are.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/window/mixer_audio.h"

namespace {

namespace fs = std::filesystem;

engine::AudioClipPtr Tone() {
  auto clip = std::make_shared<engine::AudioClip>();
  const int frames = engine::AudioClip::kRate / 5;
  for (int i = 0; i < frames; ++i) {
    const auto v = std::int16_t(12000 * std::sin(2 * M_PI * 440 * i / engine::AudioClip::kRate));
    clip->samples.push_back(v);
    clip->samples.push_back(v);
  }
  return clip;
}

// A streamed tone: its stream counts the frames it handed out.
class ToneStream : public engine::AudioStream {
 public:
  void Read(std::int16_t* out, std::size_t frames) override {
    for (std::size_t i = 0; i < frames; ++i, ++at_) out[2 * i] = out[2 * i + 1] = At(at_);
  }
  static std::int16_t At(std::size_t frame) {
    return std::int16_t(9000 * std::sin(2 * M_PI * 330 * double(frame) / engine::AudioClip::kRate));
  }

 private:
  std::size_t at_ = 0;
};

engine::AudioClipPtr StreamedTone() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->streamFrames = engine::AudioClip::kRate / 5;
  clip->openStream = [] { return std::make_unique<ToneStream>(); };
  return clip;
}

// Plays the clip at the master volume for a moment; returns the recorded samples.
std::vector<std::int16_t> Recorded(const engine::AudioClipPtr& clip, float master,
                                   const std::string& name) {
  const fs::path file = fs::temp_directory_path() / ("pomerin-disk-audio-" + name + ".raw");
  fs::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    auto backend = engine::MakeMixerAudioBackend();
    backend->SetMasterVolume(master);
    EXPECT_NE(backend->Play(clip, 1, 0, false), 0u) << "no device: " << SDL_GetError();
    // The disk driver writes in real time; wait until the whole clip has been recorded.
    const std::uintmax_t toneBytes = clip->frames() * 2 * sizeof(std::int16_t);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    while (std::chrono::steady_clock::now() < deadline &&
           !(fs::exists(file) && fs::file_size(file, error) >= 2 * toneBytes))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(bytes.size(), 4096u) << "nothing recorded";
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), 2 * samples.size());
  return samples;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(MixerAudio, AnEffectIsHeardAndTheMuteSilencesIt) {
  EXPECT_GT(Peak(Recorded(Tone(), 1, "loud")), 3000);
  EXPECT_EQ(Peak(Recorded(Tone(), 0, "muted")), 0);
}

TEST(MixerAudio, AStreamedClipPlaysItsStreamInOrderThenStops) {
  const auto clip = StreamedTone();
  const auto samples = Recorded(clip, 1, "streamed");
  // The device may start with silence; from the tone's first sample on, every frame is the
  // stream's, on both sides, and after its last one nothing plays.
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s; });
  ASSERT_NE(first, samples.end()) << "nothing heard";
  const std::size_t start = std::size_t(first - samples.begin()) / 2 - 1;  // frame 0 is silent
  ASSERT_GE(samples.size() / 2, start + clip->frames());
  for (std::size_t f = 0; f < clip->frames(); ++f) {
    ASSERT_EQ(samples[2 * (start + f)], ToneStream::At(f)) << "frame " << f;
    ASSERT_EQ(samples[2 * (start + f) + 1], ToneStream::At(f)) << "frame " << f;
  }
  for (std::size_t i = 2 * (start + clip->frames()); i < samples.size(); ++i)
    ASSERT_EQ(samples[i], 0) << "sample " << i;
}

}  // namespace
