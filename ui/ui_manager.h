// The HUD's owner of the tax slider: the tax rate is read from and written to the slider,
// never cached elsewhere.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class UIManager : public engine::Component {
 public:
  engine::Handle<engine::Slider> VergiSlider;

  // The tax slider's value of the live UIManager; the last value set while there is none
  // (between scenes, and in tests of the rules alone).
  static float GetVergi();
  // Sets the slider (clamped to its range); the city record's TaxRate follows it.
  static void SetVergi(float v);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline UIManager* current_ = nullptr;
  static inline float vergi_ = 0;
};

}  // namespace game
