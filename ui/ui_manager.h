// The HUD: the city's figures four times a second, the face, the day's progress, the
// build-a-parliament icon once a second, the tax slider (the simulation's tax rate, copied
// into the city record) and the walker and car switches. It only reads the simulation.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widgets.h"

namespace game {

class AiDirector;

class UIManager : public engine::Component {
 public:
  static constexpr double kTextsEvery = 0.25, kBankEvery = 1;  // seconds

  engine::Handle<engine::Text> UsernameText, PopulationText, MoneyIncome, PopulationIncome,
      issizOrani, happyText, Money, Power, Water, Fire, Police, Home, Health;
  engine::Handle<engine::Image> emoji;
  std::vector<engine::SpritePtr> emojis;  // 7 faces, saddest first
  engine::Handle<engine::Slider> VergiSlider;
  engine::Handle<engine::Image> ElectionFill;  // the day's progress, 0 at daybreak
  engine::Handle<AiDirector> _ai;
  engine::ObjectHandle buildBankIcon;
  bool lastCheck = false;  // whether a bank existed at the icon's last change

  // The traffic switches, passed on to the director (which also hides those on the streets).
  bool isSpawnPedestrian = true, isSpawnCar = true;
  // The switches' buttons, tinted by their state.
  engine::Handle<engine::Button> pedestrianButton, carButton;

  engine::Color normalColor{1, 1, 1, 1};   // a figure within bounds
  engine::Color warningColor{1, 0, 0, 1};  // power or water overloaded, unemployment above 1

  // The tax slider's value of the live UIManager; the last value set while there is none
  // (between scenes, and in tests of the rules alone).
  static float GetVergi();
  // Sets the slider (clamped to its range); the city record's TaxRate follows it.
  static void SetVergi(float v);

  void Awake() override;
  void Start() override;   // the two repeating timers, both first called at once
  void Update() override;  // the day's progress
  void OnDestroy() override;

  void SetTexts();   // nothing while no city record exists
  void CheckBank();  // shows the icon while no bank exists, once the flag has changed
  void SetPedestrians();
  void SetCars();

 private:
  void ShowSwitch(const engine::Handle<engine::Button>& button, bool on);

  static inline UIManager* current_ = nullptr;
  static inline float vergi_ = 0;
};

}  // namespace game
