// The calendar's clock: day and night, rain, and the daybreak that hands over to the
// elections.
#include "sim/time_manager.h"

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/random.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "sim/election_manager.h"

namespace game {

namespace {
constexpr float kNightLight = 0.2f;  // the main light of a city that opens at night
}

void TimeManager::Start() {
  Raining = false;
  ElectionManager::Samples.clear();  // a new scene samples its term anew
  RainTimer = float(engine().random().Range(0, 60));
  RefreshElectionLabels();
  Night = DataManager::PLAYER && DataManager::PLAYER->NormalTimer > DayLength * 0.5f;
  if (Night)
    SetNightInstant();
  else
    SetWindowGlow(false);
}

void TimeManager::SetNightInstant() {
  ShowSkyOf(NightWeather);
  if (MainLight) MainLight->intensity = kNightLight;
  SetWindowGlow(true);
  if (ForestAudio) {
    ForestAudio->clip = ForestNight;
    ForestAudio->Play();
  }
}

void TimeManager::Update() {
  if (!DataManager::PLAYER) return;
  Player& city = *DataManager::PLAYER;
  const float dt = engine().time().deltaTime;
  city.NormalTimer += dt;
  RainTimer -= dt;
  if (city.NormalTimer > DayLength) {
    SetMoon(true);
    // The election of this daybreak runs after the sky and sound have begun to change.
    if (const std::int32_t result = ElectionManager::NewDay(); result != 0)
      ElectionResult(result == 1);
    RefreshElectionLabels();
  } else if (city.NormalTimer > DayLength * 0.5f) {
    SetMoon(false);
  }
  if (RainTimer < 0) SetRainy(!Raining);
}

void TimeManager::SetMoon(bool moon) {
  if (Night != moon) return;  // daybreak only at night, nightfall only by day
  if (!Raining) ShowSkyOf(moon ? Moon : NightWeather);
  engine().routines().Start(PlayNewAudio(ForestAudio, moon ? ForestDay : ForestNight, 2),
                            object().handle());
  SetLights(!moon);
  Night = !moon;
  if (moon) {
    DataManager::PLAYER->NormalTimer = 0;
    ++daybreaks_;
  }
}

void TimeManager::SetLights(bool status) {
  const float target = Night ? Moon.light : NightWeather.light;
  engine().routines().Start(ChangeValue(MainLight, target, 3), object().handle());
  SetWindowGlow(status);
}

void TimeManager::SetRainy(bool status) {
  if (status == Raining) return;
  // The rain sky shows both when the rain starts and when it stops; the day or night sky
  // comes back with the next switch that finds it dry.
  ShowSkyOf(Rainy);
  if (engine::SceneObject* fx = RainFX.get()) fx->SetActive(status);
  engine().routines().Start(SetAudio(RainAudio, status, 2), object().handle());
  Raining = status;
  RainTimer = status ? engine().random().Range(RainMinLength, RainMaxLength)
                     : float(engine().random().Range(40, 60));
}

void TimeManager::ShowSkyOf(const Weather& w) {
  if (w.skybox) ShowSky(engine().render(), *w.skybox);
}

void TimeManager::SetWindowGlow(bool lit) {
  const engine::Color glow = lit ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
  for (const engine::MaterialPtr& m : Materials)
    if (m) m->emission = glow;
}

engine::Routine TimeManager::ChangeValue(engine::Handle<engine::Light> light, float newValue,
                                         float duration) {
  if (!light) co_return;
  const float old = light->intensity;
  for (float t = 0; t < duration; t += engine().time().deltaTime) {
    light->intensity = old + (newValue - old) * t / duration;
    co_await engine::NextFrame{};
    if (!light) co_return;
  }
  light->intensity = newValue;
}

engine::Routine TimeManager::PlayNewAudio(engine::Handle<engine::AudioSource> source,
                                          engine::AudioClipPtr newClip, float duration) {
  if (!source) co_return;
  const float old = source->volume;
  for (float t = 0; t < duration; t += engine().time().deltaTime) {
    source->volume = old * (1 - t / duration);
    co_await engine::NextFrame{};
    if (!source) co_return;
  }
  source->Stop();
  source->clip = newClip;
  source->Play();
  for (float t = 0; t < duration; t += engine().time().deltaTime) {
    source->volume = old * t / duration;
    co_await engine::NextFrame{};
    if (!source) co_return;
  }
  source->volume = old;
}

engine::Routine TimeManager::SetAudio(engine::Handle<engine::AudioSource> source, bool status,
                                      float duration) {
  if (!source) co_return;
  const float old = source->volume;
  const float target = status ? 1.f : 0.f;
  if (status) {
    source->volume = 0;
    source->Play();
  }
  for (float t = 0; t < duration; t += engine().time().deltaTime) {
    source->volume = old + (target - old) * t / duration;
    co_await engine::NextFrame{};
    if (!source) co_return;
  }
  if (!status) source->Stop();
}

}  // namespace game
