// The calendar: a 100-second day, night from half-day on, rain showers at random intervals,
// and at every daybreak the election calendar. Also shows the election labels and the result
// panel of a vote.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/sim_tuning.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/routine.h"
#include "engine/math.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"
#include "sim/weather.h"

namespace game {

class AudioManager;

// Something that plays once when the vote is won (confetti, fireworks).
class ParticleEffect : public engine::Component {
 public:
  virtual void Play() = 0;
};

class TimeManager : public engine::Component {
 public:
  static inline float DayLength = 100;  // seconds per day
  static inline bool Raining = false;   // false when the scene starts

  // Scene references and values, in the calendar's own order.
  engine::Handle<engine::Light> MainLight;  // the sun and moon
  engine::Handle<engine::AudioSource> ForestAudio, RainAudio;
  engine::AudioClipPtr ForestDay, ForestNight;
  engine::ObjectHandle RainFX;                   // active while it rains
  std::vector<engine::MaterialPtr> Materials;    // lit windows: emission white at night
  float RainTimer = 0;                           // seconds until the rain starts or stops
  float RainMinLength = content::kRainMinLength;  // seconds of one shower
  float RainMaxLength = content::kRainMaxLength;
  Weather Moon;                                  // applied at daybreak
  Weather NightWeather;  // applied at nightfall and when the city opens at night
  Weather Rainy;         // its sky shows while the rain starts or stops
  bool Night = false;

  // The election labels and result panel.
  std::vector<engine::Color> electionColors;  // [0] share >= 0.5, [1] below
  engine::Handle<engine::Image> fillImageElections;
  engine::Handle<engine::Text> ElectionDayLeft, OyOrani;
  engine::ObjectHandle ElectionPanel;
  engine::Handle<engine::Text> ResultsText, RewardsText, ButtonText;
  std::vector<engine::ObjectHandle> turnOffThese, turnOnAfterSelection;
  std::vector<engine::Handle<ParticleEffect>> particleToPlay;
  bool res = false;  // the last result was a win
  engine::Handle<AudioManager> A_M;

  void Start() override;   // dry, a first dry spell, night look when the city opens at night
  void Update() override;  // the clock step

  void SetNightInstant();
  // Daybreak (true) or nightfall (false); acts only when Night == moon.
  void SetMoon(bool moon);
  // Light fade and window glow; status true lights the windows.
  void SetLights(bool status);
  // Starts (true) or stops the rain; acts only when status differs from Raining.
  void SetRainy(bool status);

  void RefreshElectionLabels();
  void ElectionResult(bool won);  // opens the result panel
  void CloseElectionPanel();      // the result panel's button
  bool electionPanelOpen() const;

  // Daybreaks seen since the scene started (what `skipday` waits for).
  int daybreaks() const { return daybreaks_; }

 private:
  void ShowSkyOf(const Weather& w);
  void SetWindowGlow(bool lit);
  engine::Routine ChangeValue(engine::Handle<engine::Light> light, float newValue, float duration);
  engine::Routine PlayNewAudio(engine::Handle<engine::AudioSource> source,
                               engine::AudioClipPtr newClip, float duration);
  engine::Routine SetAudio(engine::Handle<engine::AudioSource> source, bool status, float duration);

  int daybreaks_ = 0;
};

}  // namespace game
