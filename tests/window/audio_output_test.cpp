// Sound reaches the device: SDL's disk driver records the mixer's output to a file.
#include <SDL.h>
#include <gtest/gtest.h>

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

// Plays the tone at the master volume for a moment; returns the loudest recorded sample.
int RecordedPeak(float master, const std::string& name) {
  const fs::path file = fs::temp_directory_path() / ("pomerin-disk-audio-" + name + ".raw");
  fs::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    auto backend = engine::MakeMixerAudioBackend();
    backend->SetMasterVolume(master);
    EXPECT_NE(backend->Play(Tone(), 1, 0, false), 0u) << "no device: " << SDL_GetError();
    // The disk driver writes in real time; wait until the whole tone has been recorded.
    const std::uintmax_t toneBytes = Tone()->samples.size() * sizeof(std::int16_t);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    while (std::chrono::steady_clock::now() < deadline &&
           !(fs::exists(file) && fs::file_size(file, error) >= 2 * toneBytes))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GT(bytes.size(), 4096u) << "nothing recorded";
  int peak = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::int16_t s;
    std::memcpy(&s, &bytes[i], 2);
    peak = std::max(peak, std::abs(int(s)));
  }
  return peak;
}

TEST(MixerAudio, AnEffectIsHeardAndTheMuteSilencesIt) {
  EXPECT_GT(RecordedPeak(1, "loud"), 3000);
  EXPECT_EQ(RecordedPeak(0, "muted"), 0);
}

}  // namespace
