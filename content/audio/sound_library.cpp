// Making the sounds once: effects and atmospheres on first use, music on worker threads.
#include "content/audio/sound_library.h"

#include <array>
#include <future>
#include <mutex>

#include "content/audio/fire_crackle.h"
#include "content/audio/music_tracks.h"
#include "content/audio/sound_effects.h"

namespace content {

namespace {

using Clips = std::vector<engine::AudioClipPtr>;

// The tracks are streamed, so making one only mixes it once to find its loudest sample, in a
// few kilobytes; each gets a worker of its own.
std::shared_future<Clips> StartMusic() {
  // The tracks' styles exist before the workers start, so they outlive their futures: a game
  // that quits at once (its content broken) waits for the workers with the styles still there.
  MusicTrackCount();
  return std::async(std::launch::async, [] {
           std::vector<std::future<engine::AudioClipPtr>> making;
           for (int i = 0; i < MusicTrackCount(); ++i)
             making.push_back(std::async(std::launch::async, MakeMusicTrack, i));
           Clips clips;
           for (auto& track : making) clips.push_back(track.get());
           return clips;
         }).share();
}

const std::shared_future<Clips>& Music() {
  static const std::shared_future<Clips> music = StartMusic();
  return music;
}

}  // namespace

const Clips& SoundLibrary::Effects() {
  static const Clips effects = MakeEffectClips();
  return effects;
}

void SoundLibrary::PrepareMusic() { Music(); }

const Clips& SoundLibrary::MusicTracks() { return Music().get(); }

engine::AudioClipPtr SoundLibrary::Ambience(AmbienceKind kind) {
  static std::mutex mutex;
  static std::array<engine::AudioClipPtr, kAmbienceKindCount> made;
  const std::lock_guard lock(mutex);
  auto& clip = made[std::size_t(kind)];
  if (!clip) clip = MakeAmbience(kind);
  return clip;
}

engine::AudioClipPtr SoundLibrary::FireCrackle() {
  static const engine::AudioClipPtr crackle = MakeFireCrackle();
  return crackle;
}

}  // namespace content
