// Background music: the tracks one after another, in an order shuffled once per scene start.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace game {

class MusicManager : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> AS;  // the source on this object, looked up at Start
  std::vector<engine::AudioClipPtr> Musics;  // the tracks
  std::vector<int> sayilar;  // the play order: a permutation of the track indices
  int index = 0;             // position in sayilar of the next track

  // Looks up AS and builds the play order.
  void Start() override;
  // Starts the next track once the last one ended; keeps AS at the player's music volume.
  void Update() override;

  // Stops AS first when cancel holds (skip); then plays Musics[sayilar[index]] once and moves
  // index on, wrapping after the last. Does nothing without tracks or a source.
  void SelectMusic(bool cancel);
  // Fills sayilar with 0 .. n-1 in a uniformly shuffled order (forward Fisher-Yates with the
  // engine's seeded generator).
  void SiraOlustur();
};

}  // namespace game
