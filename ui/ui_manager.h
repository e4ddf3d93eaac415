// The HUD's owner of the tax slider: the tax rate is read from and written to the slider.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class UIManager : public engine::Component {
 public:
  engine::Handle<engine::Slider> VergiSlider;

  // The slider's value; the last value set while the scene has no slider.
  float GetVergi() const { return VergiSlider ? VergiSlider->value() : vergi_; }
  void SetVergi(float v) {
    vergi_ = v;
    if (VergiSlider) VergiSlider->SetValue(v);
  }

 private:
  float vergi_ = 0;
};

}  // namespace game
