// Settings of the full-screen post-processing chain that the window backend applies after the
// scene is drawn. Game code (the live-tuning component) writes them; the renderer reads the
// values every frame and rebuilds its passes (which effects run, the lookup table) when
// `revision` changes. The defaults are the game's look: a touch of glow, contrast and colour,
// darker corners.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

// A colour lookup table: size^3 RGB entries, red fastest, then green, then blue; entry
// (r, g, b) is the colour that input (r, g, b) / (size - 1) becomes.
struct ColorLut {
  int size = 0;
  std::vector<std::uint8_t> rgb;  // size^3 * 3 bytes
};

struct PostProcessSettings {
  bool enabled = true;  // master switch; off draws the scene straight to the window
  int revision = 0;     // bumped by whoever changes a value, so the renderer can rebuild

  struct Blur {
    bool enabled = false;
    float radius = 1;  // pixels at 1280 x 720; 0 leaves the image sharp
    bool operator==(const Blur&) const = default;
  } blur;

  struct Bloom {
    bool enabled = true;
    Color color{1, 0.97f, 0.9f, 1};  // tint of the glow
    float amount = 0.7f;             // 0 none ... 1 strong
    float diffuse = 0.6f;            // 0 tight glow ... 1 wide glow
    float threshold = 0.85f;         // luminance (0..1) where glow starts
    float softness = 0.3f;           // knee around the threshold, 0 hard ... 1 soft
    bool operator==(const Bloom&) const = default;
  } bloom;

  struct Lut {
    bool enabled = false;
    float amount = 1;  // 0 original colours ... 1 fully graded by the lookup table
    // Null: the renderer's own warm afternoon table.
    std::shared_ptr<const ColorLut> table;
    bool operator==(const Lut&) const = default;
  } lut;

  // Every value 0 (colour white) leaves the image as it is.
  struct Grading {
    bool enabled = true;
    Color color{1, 0.99f, 0.96f, 1};  // multiplied into the image
    float contrast = 0.06f;           // -1 flat ... 1 hard, around mid grey
    float brightness = 0;             // -1 ... 1, added
    float saturation = 0.05f;         // -1 grey ... 1 twice as colourful
    float exposure = 0;               // stops
    float gamma = 0;                  // -1 darker mid-tones ... 1 lighter
    float sharpness = 0;              // 0 ... 1 unsharp mask
    bool operator==(const Grading&) const = default;
  } grading;

  struct ChromaticAberration {
    bool enabled = false;
    float offset = 1;    // pixels of red / blue split at the screen edge
    float fishEye = 0;   // 0 ... 1: the split grows faster toward the edge
    float glitch = 0;    // 0 ... 1: share of rows that jump sideways now and then
    bool operator==(const ChromaticAberration&) const = default;
  } chromatic;

  struct LensDistortion {
    bool enabled = false;
    float amount = 0;  // -1 pincushion ... 1 barrel
    bool operator==(const LensDistortion&) const = default;
  } lens;

  struct Vignette {
    bool enabled = true;
    Color color{0.05f, 0.06f, 0.12f, 1};
    float amount = 0.4f;     // darkening of the corners, 0 ... 1
    float softness = 0.55f;  // width of the fade, 0 hard edge ... 1 across the screen
    bool operator==(const Vignette&) const = default;
  } vignette;

  // Every effect switched on, each with a visible setting: the chain at its most expensive.
  void EnableAll() {
    enabled = blur.enabled = bloom.enabled = lut.enabled = grading.enabled = chromatic.enabled =
        lens.enabled = vignette.enabled = true;
    if (grading.sharpness == 0) grading.sharpness = 0.3f;
    if (lens.amount == 0) lens.amount = 0.1f;
    if (chromatic.glitch == 0) chromatic.glitch = 0.1f;
    ++revision;
  }

  // The same look, whatever the revision.
  bool SameLook(const PostProcessSettings& o) const {
    return enabled == o.enabled && blur == o.blur && bloom == o.bloom && lut == o.lut &&
           grading == o.grading && chromatic == o.chromatic && lens == o.lens &&
           vignette == o.vignette;
  }
};

}  // namespace engine
