// Mapping the tuning fields onto the renderer's post-processing settings.
#include "extras/edit_values.h"

#include "engine/engine.h"
#include "engine/render/render_state.h"

namespace game {

// Moves values between the flat tuning fields and the nested post-processing block, in both
// directions. CopyFrom unpacks a block into the fields, and Settings packs them into a fresh one.
// Update runs that packing against the live block each frame and replaces it only when the look
// differs. A new setting has to be added to both mappings.
void EditValues::CopyFrom(const engine::PostProcessSettings& s) {
  Blur = s.blur.enabled;
  BlurAmount = s.blur.radius;
  Bloom = s.bloom.enabled;
  BloomColor = s.bloom.color;
  BloomAmount = s.bloom.amount;
  BloomDiffuse = s.bloom.diffuse;
  BloomThreshold = s.bloom.threshold;
  BloomSoftness = s.bloom.softness;
  LUT = s.lut.enabled;
  LutAmount = s.lut.amount;
  // Only the pointer is taken, so the table itself is shared with the settings block.
  SourceLut = s.lut.table;
  ImageFiltering = s.grading.enabled;
  Color = s.grading.color;
  Contrast = s.grading.contrast;
  Brightness = s.grading.brightness;
  Saturation = s.grading.saturation;
  Exposure = s.grading.exposure;
  Gamma = s.grading.gamma;
  Sharpness = s.grading.sharpness;
  ChromaticAberration = s.chromatic.enabled;
  Offset = s.chromatic.offset;
  FishEyeDistortion = s.chromatic.fishEye;
  GlitchAmount = s.chromatic.glitch;
  Distortion = s.lens.enabled;
  LensDistortion = s.lens.amount;
  Vignette = s.vignette.enabled;
  VignetteColor = s.vignette.color;
  VignetteAmount = s.vignette.amount;
  VignetteSoftness = s.vignette.softness;
}

// The block starts from its defaults, so a member not filled in below loses its value in base. The
// braced values go in by position: swapping two floats would still compile.
engine::PostProcessSettings EditValues::Settings(const engine::PostProcessSettings& base) const {
  engine::PostProcessSettings s;
  s.enabled = base.enabled;
  s.revision = base.revision;
  s.blur = {Blur, BlurAmount};
  s.bloom = {Bloom, BloomColor, BloomAmount, BloomDiffuse, BloomThreshold, BloomSoftness};
  s.lut = {LUT, LutAmount, SourceLut};
  s.grading = {ImageFiltering, Color, Contrast, Brightness, Saturation, Exposure, Gamma, Sharpness};
  s.chromatic = {ChromaticAberration, Offset, FishEyeDistortion, GlitchAmount};
  s.lens = {Distortion, LensDistortion};
  s.vignette = {Vignette, VignetteColor, VignetteAmount, VignetteSoftness};
  return s;
}

void EditValues::Update() {
  engine::PostProcessSettings& effect = engine().render().postProcess;
  // Fields edited while the effect is off are picked up by the first Update after it comes on.
  if (!effect.enabled) return;
  engine::PostProcessSettings wanted = Settings(effect);
  if (wanted.SameLook(effect)) return;
  // The number continues from the live one, say 4 to 5, and arrives together with the new values.
  ++wanted.revision;
  effect = std::move(wanted);
}

}  // namespace game
