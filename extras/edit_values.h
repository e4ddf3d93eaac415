// Live tuning of the screen's post-processing: its settings as fields, pushed every frame.
#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/render/post_process.h"
#include "engine/scene/component.h"

namespace game {

class EditValues : public engine::Component {
 public:
  bool Blur = false;
  float BlurAmount = 1;  // radius, pixels at 1280 x 720

  bool Bloom = false;
  engine::Color BloomColor{1, 1, 1, 1};
  float BloomAmount = 1;
  float BloomDiffuse = 1;
  float BloomThreshold = 0;
  float BloomSoftness = 0;

  bool LUT = false;
  float LutAmount = 0;
  std::shared_ptr<const engine::ColorLut> SourceLut;  // null: the renderer's own table

  bool ImageFiltering = false;
  engine::Color Color{1, 1, 1, 1};
  float Contrast = 0;
  float Brightness = 0;
  float Saturation = 0;
  float Exposure = 0;
  float Gamma = 0;
  float Sharpness = 0;

  bool ChromaticAberration = false;
  float Offset = 0;
  float FishEyeDistortion = 0;
  float GlitchAmount = 0;

  bool Distortion = false;
  float LensDistortion = 0;

  bool Vignette = false;
  engine::Color VignetteColor{0, 0, 0, 1};
  float VignetteAmount = 0;
  float VignetteSoftness = 0.001f;

  // Takes over every value of a settings block (to start from the game's look).
  void CopyFrom(const engine::PostProcessSettings& s);
  // The settings these fields describe; enabled and revision come from `base`.
  engine::PostProcessSettings Settings(const engine::PostProcessSettings& base) const;

  // When the effect is on, writes the fields into it, bumping its revision (which makes the
  // renderer rebuild) only when a value differs. With the effect off it does nothing.
  void Update() override;
};

}  // namespace game
