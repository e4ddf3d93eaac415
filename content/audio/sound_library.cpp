// Making the sounds once: effects and atmospheres on first use, music on a worker thread.
#include "content/audio/sound_library.h"

#include <array>
#include <future>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "content/audio/fire_crackle.h"
#include "content/audio/music_tracks.h"
#include "content/audio/sound_effects.h"

namespace content {

namespace {

using Clips = std::vector<engine::AudioClipPtr>;

// One worker, one track after the other: a track being made holds its float mix and its
// notes, several times the finished 16-bit clip, so tracks made side by side would set the
// game's peak memory.
std::shared_future<Clips> StartMusic() {
  // The tracks' styles exist before the worker starts, so they outlive its future: a game
  // that quits at once (its content broken) waits for the worker with the styles still there.
  MusicTrackCount();
  return std::async(std::launch::async, [] {
           Clips clips;
           for (int i = 0; i < MusicTrackCount(); ++i) clips.push_back(MakeMusicTrack(i));
#ifdef __GLIBC__
           // The worker's allocator arena keeps the freed mixes resident otherwise.
           malloc_trim(0);
#endif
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
