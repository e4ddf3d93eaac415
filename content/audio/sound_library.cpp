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

// One worker per track: they are independent, so all cores help.
std::shared_future<Clips> StartMusic() {
  std::vector<std::future<engine::AudioClipPtr>> tracks;
  for (int i = 0; i < MusicTrackCount(); ++i)
    tracks.push_back(std::async(std::launch::async, MakeMusicTrack, i));
  return std::async(std::launch::async, [tracks = std::move(tracks)]() mutable {
           Clips clips;
           for (auto& t : tracks) clips.push_back(t.get());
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
