// Numbered effects: one-shots on the source, positioned ones at the given world point, and
// the effects volume.
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include "audio/silent_audio_test_base.h"

#include "audio/volume_settings.h"
#include "content/audio/sound_library.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"

namespace game {
namespace {

// Plays numbered effects on a silent backend and judges them by its play history: clip, pan,
// volume, loop flag and voice. The fixture puts the manager and its source on one scene object,
// links them by handle and fills the clips from the sound library. Tests that need hearing from a
// place add a camera; without one a positioned effect comes out centred and at full volume. The
// last test needs no engine and reads the volume settings straight from a store.
class AudioManagerTest : public SilentAudioTest {
 protected:
  AudioManagerTest() {
    engine::SceneObject& o = e.scene().Create("Audio");
    manager = &o.AddComponent<AudioManager>();
    o.AddComponent<engine::AudioSource>();
    manager->Source = o.GetHandle<engine::AudioSource>();
    manager->clips = content::SoundLibrary::Effects();
  }
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, EveryEffectNumberPlaysItsOwnClipOverWhatPlays) {
  for (int effect = 0; effect < 10; ++effect) manager->PlayAudio(effect);
  ASSERT_EQ(backend->history().size(), 10u);
  for (int effect = 0; effect < 10; ++effect) {
    EXPECT_EQ(backend->history()[std::size_t(effect)].clip, manager->clips[std::size_t(effect)]);
    EXPECT_FALSE(backend->history()[std::size_t(effect)].loop);
  }
  // No frame runs between the ten plays, so an effect that cut off an earlier one would show here
  // as a silent voice.
  for (const auto& p : backend->history()) EXPECT_TRUE(backend->IsPlaying(p.voice));
}

TEST_F(AudioManagerTest, PositionedEffectsAreHeardFromTheGivenPoint) {
  // A camera at the origin looking north (+z), its right is east (+x).
  engine::SceneObject& eye = e.scene().Create("Camera");
  eye.AddComponent<engine::Camera>();
  e.render().camera = eye.GetHandle<engine::Camera>();
  const engine::Audio& audio = e.audio();
  // The last case expects volume to fall in a straight line from 1 at minDistance to 0 at
  // maxDistance, taken from the engine's own values so it follows a change to them. The cases at 8
  // and 10 units expect full volume, which fits that line only while minDistance is at least 10.
  struct Case {
    engine::Vec3 point;
    float pan;
    float volume;
  } cases[] = {
      {{0, 0, 8}, 0, 1},                                      // ahead, near: full
      {{10, 0, 0}, 1, 1},                                     // east: right ear
      {{-10, 0, 0}, -1, 1},                                   // west: left ear
      {{0, 0, 80}, 0, 1 - (80 - audio.minDistance) / (audio.maxDistance - audio.minDistance)},
  };
  for (const Case& c : cases) {
    manager->PlayAudioAt(5, c.point);
    const auto& played = backend->history().back();
    EXPECT_EQ(played.clip, manager->clips[5]);
    EXPECT_NEAR(played.pan, c.pan, 1e-4);
    EXPECT_NEAR(played.volume, c.volume, 1e-4);
  }
  // Out of hearing: nothing plays.
  const std::size_t before = backend->history().size();
  // The count must not move: a play at volume 0 would still add an entry and fail.
  manager->PlayAudioAt(5, {0, 0, 400});
  EXPECT_EQ(backend->history().size(), before);
}

TEST_F(AudioManagerTest, BothPlayAtTheEffectsVolume) {
  VolumeSettings::SetEffects(e.settings(), 0.4f);
  manager->PlayAudio(2);
  manager->PlayAudioAt(2, {0, 0, 0});  // no camera: full volume, centred
  EXPECT_FLOAT_EQ(backend->history()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(backend->history()[1].volume, 0.4f);
}

TEST_F(AudioManagerTest, AMalformedEffectsVolumeIsReportedOnceNotEveryEffect) {
  VolumeSettings::SetEffects(e.settings(), 0.4f);
  manager->PlayAudio(2);
  std::vector<std::string> lines;
  engine::log::SetCapture(&lines);
  e.settings().Set(VolumeSettings::kEffectsKey, "quiet");
  // Twenty rounds make 40 plays through both methods, so a single line also shows that they do not
  // each report the same bad text.
  for (int i = 0; i < 20; ++i) {
    manager->PlayAudio(i % 10);
    manager->PlayAudioAt(5, {10, 0, 12});
  }
  // Capture ends before the checks: lines is a local, and a failing ASSERT returns at once, which
  // would leave the log pointing at a dead vector.
  engine::log::SetCapture(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("EffectsVolume"), std::string::npos) << lines[0];
  // The fallback is the default, not the 0.4 that was in force before the bad text.
  EXPECT_FLOAT_EQ(backend->history().back().volume, VolumeSettings::kDefaultEffects);
}

TEST(VolumeSettings, ReadsClampsAndFallsBack) {
  engine::SettingsStore store("");
  EXPECT_FLOAT_EQ(VolumeSettings::Music(store), VolumeSettings::kDefaultMusic);
  EXPECT_FLOAT_EQ(VolumeSettings::Effects(store), VolumeSettings::kDefaultEffects);
  // Numbers out of range are clamped, 2.5 to 1 and -1 to 0. Text that is not wholly a usable
  // number gives the default instead: 0.5x does not count as 0.5, and nan must not slip through
  // the clamp.
  struct Case {
    const char* text;
    float expected;
  } cases[] = {{"0.3", 0.3f},  {"1", 1},   {"0", 0},   {"2.5", 1},
               {"-1", 0},      {"loud", VolumeSettings::kDefaultMusic},
               {"0.5x", VolumeSettings::kDefaultMusic}, {"nan", VolumeSettings::kDefaultMusic}};
  for (const Case& c : cases) {
    store.Set(VolumeSettings::kMusicKey, c.text);
    EXPECT_FLOAT_EQ(VolumeSettings::Music(store), c.expected) << c.text;
  }
  // Only the value read back is checked, so the test holds whether the clamp sits in the setter or
  // the getter.
  VolumeSettings::SetEffects(store, 3);
  EXPECT_FLOAT_EQ(VolumeSettings::Effects(store), 1);
  VolumeSettings::SetEffects(store, 0.25f);
  EXPECT_FLOAT_EQ(VolumeSettings::Effects(store), 0.25f);
}

}  // namespace
}  // namespace game
