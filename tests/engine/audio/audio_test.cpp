// Audio core: the null backend's clock, audio sources, positioned one-shots.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Runs audio on a null backend whose clock the tests advance themselves, so playing times are
// checked without sound or waiting. The first test updates the backend by hand; the others step a
// whole engine that owns one, then read voices, volumes and pans from the backend's history. Clips
// are silent, with two samples per frame of sound, so 0.5 s holds kRate samples in all.
AudioClipPtr MakeClip(double seconds, const std::string& name = "clip") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.resize(std::size_t(seconds * AudioClip::kRate) * 2);
  return clip;
}

TEST(NullAudioBackend, VoicesPlayForTheirClipsLength) {
  NullAudioBackend b;
  const VoiceId once = b.Play(MakeClip(0.5), 0.8f, 0, false);
  const VoiceId looped = b.Play(MakeClip(0.5), 1, 0, true);
  const VoiceId stopped = b.Play(MakeClip(0.5), 1, 0, false);
  // A null clip gives voice 0 and leaves no entry, which is why the history below holds three
  // plays and not four.
  EXPECT_EQ(b.Play(nullptr, 1, 0, false), 0u);
  b.Stop(stopped);
  b.Update(0.3f);
  EXPECT_TRUE(b.IsPlaying(once));
  EXPECT_FALSE(b.IsPlaying(stopped));
  // Now 0.6 s in, past the 0.5 s clip; at 0.3 s it was still playing.
  b.Update(0.3f);
  EXPECT_FALSE(b.IsPlaying(once));
  // Ten seconds, twenty times the looped clip's length.
  for (int i = 0; i < 600; ++i) b.Update(1 / 60.f);
  EXPECT_TRUE(b.IsPlaying(looped));

  b.SetVolume(looped, 0.25f);
  EXPECT_EQ(b.VolumeOf(looped), 0.25f);
  // A finished voice has no volume at all, which differs from a volume of 0.
  EXPECT_EQ(b.VolumeOf(once), std::nullopt);
  ASSERT_EQ(b.history().size(), 3u);
  EXPECT_EQ(b.history()[0].voice, once);
  EXPECT_EQ(b.history()[0].volume, 0.8f);
  EXPECT_TRUE(b.history()[1].loop);
}

class AudioTest : public testing::Test {
 protected:
  // The options take ownership of the backend, while out keeps a plain pointer for the tests to
  // look through. That pointer must not be used once the owner is gone.
  static EngineOptions WithBackend(NullAudioBackend*& out) {
    EngineOptions o;
    auto backend = std::make_unique<NullAudioBackend>();
    out = backend.get();
    o.audio = std::move(backend);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(1 / 60.f);
  }
  // Must stay declared before the engine: members are initialised in this order, and building the
  // engine writes this pointer. The other way round, the null here would overwrite it.
  NullAudioBackend* backend = nullptr;
  Engine e{WithBackend(backend)};
};

TEST_F(AudioTest, SourcePlaysOnAwakeAppliesVolumeAndStopsWhenDestroyed) {
  SceneObject& o = e.scene().Create("Speaker");
  auto& source = o.AddComponent<AudioSource>();
  source.clip = MakeClip(2, "music");
  source.loop = true;
  source.playOnAwake = true;
  // Setting playOnAwake starts nothing by itself; the first frame does.
  EXPECT_FALSE(source.isPlaying());
  Frames(1);
  ASSERT_TRUE(source.isPlaying());
  const VoiceId voice = backend->history().back().voice;

  // A changed volume is expected at the backend after the next frame, on the voice already
  // playing.
  source.volume = 0.4f;
  Frames(1);
  EXPECT_EQ(backend->VolumeOf(voice), 0.4f);

  e.scene().Destroy(o);
  Frames(1);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(AudioTest, OneShotsPlayOverTheMainClipAndOutliveStop) {
  auto& source = e.scene().Create("Speaker").AddComponent<AudioSource>();
  source.clip = MakeClip(1, "engine");
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(MakeClip(0.1, "horn"), 0.5f);
  // Taken as a copy, because later plays add to the history.
  const NullAudioBackend::Played horn = backend->history().back();
  EXPECT_EQ(horn.clip->name, "horn");
  // The one-shot's scale multiplies the source's volume: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(horn.volume, 0.25f);
  EXPECT_TRUE(source.isPlaying());
  Frames(12);  // 0.2 s: the horn is over, the main clip is not
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(backend->IsPlaying(horn.voice));

  source.PlayOneShot(MakeClip(0.5, "horn"));
  const VoiceId second = backend->history().back().voice;
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend->IsPlaying(second));
  source.Play();  // a non-looping main clip ends after its length
  // 61 frames of 1/60 s run just past the 1 s clip.
  Frames(61);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ClipAtPointPansAndFadesAroundTheMainCamera) {
  auto clip = MakeClip(0.2);
  const auto& history = backend->history();
  auto playAt = [&](Vec3 p) {
    const VoiceId v = e.audio().PlayClipAtPoint(clip, p, 0.8f);
    // Voice 0 means nothing was played, so an empty record is returned; the history's last entry
    // would belong to an earlier play.
    return v ? history.back() : NullAudioBackend::Played{nullptr, 0, 0, false, 0};
  };

  // No camera: full volume, centred.
  EXPECT_EQ(playAt({50, 0, 0}).volume, 0.8f);
  EXPECT_EQ(history.back().pan, 0);

  SceneObject& camera = e.scene().Create("Camera");
  camera.AddComponent<Camera>();
  // The camera keeps its default pose, for which these checks expect +x to lie on its right and +z
  // straight ahead.
  EXPECT_GT(playAt({5, 0, 5}).pan, 0);
  EXPECT_LT(playAt({-5, 0, 5}).pan, 0);
  EXPECT_NEAR(playAt({0, 0, 5}).pan, 0, 1e-6f);
  EXPECT_EQ(playAt({0, 0, 5}).volume, 0.8f);  // within minDistance
  const float nearVolume = playAt({0, 0, 40}).volume;
  const float farVolume = playAt({0, 0, 120}).volume;
  EXPECT_LT(nearVolume, 0.8f);
  EXPECT_LT(farVolume, nearVolume);
  EXPECT_GT(farVolume, 0);
  // Counted first, to show that a sound out of range adds no entry to the history.
  const std::size_t played = history.size();
  EXPECT_EQ(e.audio().PlayClipAtPoint(clip, {0, 0, 400}), 0u);  // beyond maxDistance: silent
  EXPECT_EQ(history.size(), played);

  // Pan follows the camera's own right, not the world's x.
  camera.SetYaw(90);  // looking along +x; its right is -z
  EXPECT_GT(playAt({0, 0, -5}).pan, 0.99f);

  e.audio().SetMasterVolume(0.25f);
  EXPECT_EQ(backend->masterVolume(), 0.25f);
  EXPECT_EQ(e.audio().masterVolume(), 0.25f);
}

}  // namespace
}  // namespace engine
