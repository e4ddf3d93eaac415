// The calendar: day and night, the switches acting once, rain and its sky, window glow, and
// the daybreak that samples the vote.
#include <gtest/gtest.h>

#include "city/data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "sim/election_manager.h"
#include "sim/resource_manager.h"
#include "sim/sim_fixture.h"
#include "sim/time_manager.h"

namespace game::testing {
namespace {

// Each test builds its scene through Open, which fills a TimeManager by hand and runs one frame.
// After that a test moves the clock by writing NormalTimer or by stepping frames, and reads the
// result from the light, the sky, the window material and the audio source.
class Calendar : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Samples is static and would carry daybreaks over from an earlier test; the last test
    // compares the whole list with a single value.
    ElectionManager::Samples.clear();
  }
  // The calendar as the scene wires it, opening at NormalTimer `timer`; runs the first frame.
  TimeManager& Open(float timer, float dt = 1.f / 60) {
    // Set before the component exists, because the first frame decides from it whether the city
    // opens by day or at night.
    DataManager::PLAYER->NormalTimer = timer;
    engine::SceneObject& sun = engine_->scene().Create("Sun");
    light_ = &sun.AddComponent<engine::Light>();
    light_->intensity = 1;
    engine::SceneObject& o = engine_->scene().Create("TimeManager");
    auto& t = o.AddComponent<TimeManager>();
    t.MainLight = {sun.handle(), light_};
    // Three different light levels, so an intensity names its preset. Moon is the one the tests
    // expect by day.
    t.Moon = Preset(0.9f);
    t.NightWeather = Preset(0.3f);
    t.Rainy = Preset(0.5f);
    t.Materials = {window_};
    for (auto* source : {&t.ForestAudio, &t.RainAudio}) {
      engine::SceneObject& a = engine_->scene().Create("Audio");
      *source = {a.handle(), &a.AddComponent<engine::AudioSource>()};
      (*source)->volume = 0.5f;
    }
    t.ForestDay = Clip("day");
    t.ForestNight = Clip("night");
    t.RainAudio->clip = Clip("rain");
    t.RainFX = engine_->scene().Create("Rain").handle();
    t.RainFX->SetActive(false);
    // Comes after all the wiring, since this frame already uses it. It also moves the timer on by
    // dt.
    Frames(1, dt);
    return t;
  }
  static Weather Preset(float light) { return {std::make_shared<Skybox>(), light}; }
  static engine::AudioClipPtr Clip(const char* name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->samples.assign(48000, 100);
    return c;
  }
  const engine::SkyMaterial* Sky() const { return engine_->render().sky.get(); }
  bool WindowsLit() const { return window_->emission == engine::Color(1, 1, 1, 1); }

  engine::Light* light_ = nullptr;
  // The grey emission is neither the lit white nor the black of day, so a match with either proves
  // the calendar wrote it.
  engine::MaterialPtr window_ = engine::MakeMaterial({1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1});
};

TEST_F(Calendar, ACityRestoredAtSeventyOpensAtNightWithoutFades) {
  TimeManager& t = Open(70);
  EXPECT_TRUE(t.Night);
  EXPECT_EQ(Sky(), t.NightWeather.skybox->sky.get());
  // Opening at night sets 0.2 directly; a nightfall during play fades to NightWeather's 0.3
  // instead.
  EXPECT_EQ(light_->intensity, 0.2f);
  EXPECT_TRUE(WindowsLit());
  EXPECT_EQ(t.ForestAudio->clip->name, "night");
  EXPECT_TRUE(t.ForestAudio->isPlaying());
  EXPECT_EQ(engine_->routines().count(), 0u);
}

// Night begins strictly above 50. Steps of 0.5 are exact in binary, so the timer lands on 50
// itself, still day, and then on 50.5.
TEST_F(Calendar, FiftyIsStillDayAndNightfallActsOnce) {
  TimeManager& t = Open(49, 0.5f);  // the first frame brings it to 49.5
  EXPECT_EQ(window_->emission, engine::Color(0, 0, 0, 1));
  Frames(1, 0.5f);
  EXPECT_EQ(DataManager::PLAYER->NormalTimer, 50);
  EXPECT_FALSE(t.Night);
  Frames(1, 0.5f);
  EXPECT_TRUE(t.Night);
  EXPECT_TRUE(WindowsLit());
  EXPECT_EQ(Sky(), t.NightWeather.skybox->sky.get());
  const std::size_t fades = engine_->routines().count();
  EXPECT_EQ(fades, 2u);  // the light and the ambience
  // Ten seconds let both fades end, and the timer only reaches 60.5, so it is still the same
  // night.
  Frames(20, 0.5f);
  EXPECT_EQ(light_->intensity, 0.3f);
  EXPECT_EQ(t.ForestAudio->clip->name, "night");
  EXPECT_EQ(t.ForestAudio->volume, 0.5f);
  EXPECT_EQ(engine_->routines().count(), 0u);  // no more switches that night
}

// RainTimer serves both states: the rest of the shower while it rains, the rest of the dry spell
// otherwise. SetRainy draws a new value on each change.
TEST_F(Calendar, RainSkyStaysUntilTheNextDrySwitch) {
  TimeManager& t = Open(70);
  t.SetRainy(true);
  EXPECT_EQ(Sky(), t.Rainy.skybox->sky.get());
  EXPECT_TRUE(t.RainFX->activeSelf());
  EXPECT_GE(t.RainTimer, t.RainMinLength);
  EXPECT_LE(t.RainTimer, t.RainMaxLength);
  t.SetRainy(false);
  EXPECT_EQ(Sky(), t.Rainy.skybox->sky.get());  // stopped at night: still the rain sky
  EXPECT_FALSE(t.RainFX->activeSelf());
  // A dry spell is drawn in whole seconds, so the cast to int and back must change nothing.
  EXPECT_EQ(t.RainTimer, float(int(t.RainTimer)));
  EXPECT_GE(t.RainTimer, 40);
  EXPECT_LE(t.RainTimer, 59);
  // Long enough that no shower starts in the daybreak frame, which would bring the rain sky back.
  t.RainTimer = 1000;
  DataManager::PLAYER->NormalTimer = 100;
  Frames(1);
  EXPECT_FALSE(t.Night);
  EXPECT_EQ(Sky(), t.Moon.skybox->sky.get());  // daybreak, dry: the day sky
}

TEST_F(Calendar, DaybreakInTheRainKeepsTheRainSkyButFadesAndSwapsTheAmbience) {
  TimeManager& t = Open(70);
  t.SetRainy(true);
  t.RainTimer = 1000;
  DataManager::PLAYER->NormalTimer = 100;
  Frames(1);
  EXPECT_FALSE(t.Night);
  EXPECT_EQ(DataManager::PLAYER->NormalTimer, 0);
  EXPECT_EQ(Sky(), t.Rainy.skybox->sky.get());
  EXPECT_FALSE(WindowsLit());
  Frames(300);
  // This is Moon's light, not Rainy's 0.5: the rain holds back the sky only.
  EXPECT_EQ(light_->intensity, 0.9f);
  EXPECT_EQ(t.ForestAudio->clip->name, "day");
  EXPECT_EQ(t.daybreaks(), 1);
}

TEST_F(Calendar, WindowsFollowDayAndNightOnly) {
  TimeManager& t = Open(10);
  t.SetRainy(true);
  EXPECT_FALSE(WindowsLit());
  // Jumps over 50, so the next frame is nightfall, with the rain still on.
  DataManager::PLAYER->NormalTimer = 60;
  Frames(1);
  EXPECT_TRUE(WindowsLit());
  t.SetRainy(false);
  EXPECT_TRUE(WindowsLit());
}

TEST_F(Calendar, TheFirstDrySpellEndsAndTheRainComesAndGoesByItself) {
  TimeManager& t = Open(10);
  EXPECT_FALSE(TimeManager::Raining);
  EXPECT_LE(t.RainTimer, 59);
  int changes = 0;
  bool was = false;
  for (int i = 0; i < 3000; ++i) {  // 300 s in steps of 0.1 s
    Frames(1, 0.1f);
    // Counts starts and ends alike. With the longest draws they fall at 59, 94, 153, 188, 247 and
    // 282 s, so four leaves slack.
    changes += TimeManager::Raining != was;
    was = TimeManager::Raining;
  }
  EXPECT_GE(changes, 4);  // at most 59 + 35 s for a dry spell and a shower
}

TEST_F(Calendar, EveryDaybreakSamplesTheVote) {
  Open(99.5f, 0.25f);
  // A city without citizens samples 0 whatever its happiness, so the vote needs some. Both values
  // must be in place before the daybreak frame.
  DataManager::PLAYER->Population = 10;
  ResourceManager::Happiness = 0.75f;
  Frames(2, 0.25f);  // past 100: daybreak
  EXPECT_EQ(DataManager::PLAYER->DaysLeft, 4);
  EXPECT_EQ(DataManager::PLAYER->OyOrani, 0.75f);
  EXPECT_EQ(ElectionManager::Samples, std::vector<float>{0.75f});
}

}  // namespace
}  // namespace game::testing
