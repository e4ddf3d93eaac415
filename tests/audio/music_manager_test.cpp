// The music play order, its advance from frame to frame, skipping and the music volume.
#include "audio/music_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/silent_audio_test_base.h"

#include <algorithm>
#include <set>

#include "audio/volume_settings.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"

namespace game {
namespace {

// Lets the music manager run through real frames on the silent backend and reads the order of
// tracks from the play history. Track makes a silent clip of a chosen length, two samples to a
// frame, and Make builds a seeded manager with a few such clips, each 0.1 s longer than the last.
// Seconds then steps the engine, and Played turns the clips started since Make back into track
// numbers. The tests compare these with sayilar, the order the manager drew, and with index, the
// place in it that plays next.
engine::AudioClipPtr Track(double seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.resize(std::size_t(seconds * engine::AudioClip::kRate) * 2);
  return clip;
}

// After a scene is cleared, Make has to run again before music is used, since it points to a
// component of the old scene.
class MusicManagerTest : public SilentAudioTest {
 protected:
  void Make(int tracks, std::uint64_t seed = 1) {
    e.random().Seed(seed);
    // The backend outlives a cleared scene and its history keeps growing, so plays before this
    // mark belong to an earlier manager.
    historyStart = backend->history().size();
    engine::SceneObject& o = e.scene().Create("Music");
    o.AddComponent<engine::AudioSource>();
    music = &o.AddComponent<MusicManager>();
    for (int i = 0; i < tracks; ++i) music->Musics.push_back(Track(0.5 + 0.1 * i));
  }
  // The tracks started so far, as indices into Musics.
  std::vector<int> Played() const {
    std::vector<int> order;
    for (std::size_t i = historyStart; i < backend->history().size(); ++i) {
      const auto& p = backend->history()[i];
      const auto it = std::find(music->Musics.begin(), music->Musics.end(), p.clip);
      // A clip that is not in Musics gives Musics.size(), a number no expected order contains.
      order.push_back(int(it - music->Musics.begin()));
    }
    return order;
  }
  void Seconds(double s) {
    for (int i = 0; i < int(s * 60); ++i) e.Step(1 / 60.f);
  }
  MusicManager* music = nullptr;
  std::size_t historyStart = 0;
};

TEST_F(MusicManagerTest, ThreeTracksPlayInAShuffledOrderThatThenRepeats) {
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    e.scene().Clear();
    Make(3, seed);
    Seconds(3);  // longer than all three tracks
    const std::vector<int> played = Played();
    ASSERT_GE(played.size(), 4u);
    std::vector<int> firstThree(played.begin(), played.begin() + 3);
    EXPECT_EQ(firstThree, music->sayilar);
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(firstThree, (std::vector<int>{0, 1, 2}));
    // The tracks last 0.5 + 0.6 + 0.7 = 1.8 s, so the fourth start falls well inside the 3 seconds
    // and must repeat the first.
    EXPECT_EQ(played[3], played[0]);
    EXPECT_FALSE(backend->history().back().loop);
  }
}

TEST_F(MusicManagerTest, EveryOrderOfThreeTracksComesUp) {
  std::set<std::vector<int>> orders;
  // A fair shuffle misses a given one of the six orders in 60 draws about once in 56,000 times, so
  // 60 seeds are plenty.
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    e.scene().Clear();
    Make(3, seed);
    e.Step(1 / 60.f);
    orders.insert(music->sayilar);
  }
  EXPECT_EQ(orders.size(), 6u);  // a shuffle that misses an order is biased
}

TEST_F(MusicManagerTest, ASingleTrackPlaysAgainEachTimeItEnds) {
  Make(1);
  Seconds(1.8);
  const std::vector<int> played = Played();
  // A 0.5 s track starts at about 0, 0.5, 1.0 and 1.5 s; the fifth start would come near 2.0 s,
  // after the 1.8 s run.
  EXPECT_EQ(played, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(music->index, 0);
}

TEST_F(MusicManagerTest, NoTracksGiveNoMusic) {
  Make(0);
  Seconds(0.5);
  EXPECT_TRUE(music->sayilar.empty());
  EXPECT_TRUE(Played().empty());
}

TEST_F(MusicManagerTest, SkippingStopsTheTrackAndStartsTheNext) {
  Make(3);
  e.Step(1 / 60.f);
  const engine::VoiceId first = backend->history().back().voice;
  // No frame runs after this call, so the stop and the next start must both happen inside it.
  music->SelectMusic(true);
  EXPECT_FALSE(backend->IsPlaying(first));
  EXPECT_EQ(Played(), (std::vector<int>{music->sayilar[0], music->sayilar[1]}));
  EXPECT_EQ(music->index, 2);
}

TEST_F(MusicManagerTest, FollowsThePlayersMusicVolume) {
  VolumeSettings::SetMusic(e.settings(), 0.25f);
  Make(2);
  e.Step(1 / 60.f);
  EXPECT_FLOAT_EQ(backend->history().back().volume, 0.25f);
  VolumeSettings::SetMusic(e.settings(), 0.75f);
  // Just 0.1 s passes, less than the shortest track, so the new volume has to reach the voice
  // already playing and not merely the next one.
  Seconds(0.1);
  EXPECT_FLOAT_EQ(*backend->VolumeOf(backend->history().back().voice), 0.75f);
}

TEST_F(MusicManagerTest, AMalformedMusicVolumeIsReportedOnceNotEveryFrame) {
  Make(1);
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  e.settings().Set(VolumeSettings::kMusicKey, "0.5");
  Seconds(0.1);
  e.settings().Set(VolumeSettings::kMusicKey, "loud");
  // These 120 frames last 2 s and the track is 0.5 s long, so the one report must also survive
  // several restarts.
  for (int i = 0; i < 120; ++i) e.Step(1 / 60.f);
  const std::size_t afterLoud = lines.size();
  e.settings().Set(VolumeSettings::kMusicKey, "louder");  // a new bad text is news
  Seconds(0.5);
  const std::size_t afterLouder = lines.size();
  e.settings().Set(VolumeSettings::kMusicKey, "0.3");
  Seconds(0.1);
  e.settings().Set(VolumeSettings::kMusicKey, "loud");  // broken again after a good value
  Seconds(0.5);
  engine::log::SetCapture(nullptr);
  EXPECT_EQ(afterLoud, 1u);
  EXPECT_EQ(afterLouder, 2u);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("MusicVolume"));
  EXPECT_THAT(lines[0], ::testing::HasSubstr("'loud'"));
  // The bad text gives the default volume, not the last good value of 0.3.
  EXPECT_FLOAT_EQ(music->AS->volume, VolumeSettings::kDefaultMusic);
}

}  // namespace
}  // namespace game
