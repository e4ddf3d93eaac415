// The music play order and its per-frame advance.
#include "audio/music_manager.h"

#include <utility>

#include "audio/volume_settings.h"
#include "engine/engine.h"
#include "engine/platform/random.h"
#include "engine/scene/scene_object.h"

namespace game {

// Start shuffles the track indices once; Update then polls the source each frame and, when it is
// silent, has SelectMusic play the next track.
void MusicManager::Start() {
  AS = object().GetHandle<engine::AudioSource>();
  SiraOlustur();
}

void MusicManager::Update() {
  if (!AS) return;
  AS->volume = VolumeSettings::Music(engine().settings());
  if (!AS->isPlaying()) SelectMusic(false);
}

void MusicManager::SelectMusic(bool cancel) {
  if (!AS || sayilar.empty()) return;
  if (cancel) AS->Stop();
  AS->clip = Musics[std::size_t(sayilar[std::size_t(index)])];
  // A looping track would keep isPlaying true, and Update would never move on.
  AS->loop = false;
  AS->Play();
  // With 3 tracks index runs 0, 1, 2, 0, repeating the same order without a new shuffle.
  index = (index + 1) % int(sayilar.size());
}

void MusicManager::SiraOlustur() {
  const int n = int(Musics.size());
  for (int i = 0; i < n; ++i) sayilar.push_back(i);
  engine::Random& random = engine().random();
  for (int i = 0; i < n; ++i) std::swap(sayilar[std::size_t(i)], sayilar[std::size_t(random.Range(i, n))]);
}

}  // namespace game
