// Settings of the full-screen post-processing chain that the window backend applies after the
// scene is drawn. Game code (the live-tuning component) writes them; the renderer reads them
// every frame and rebuilds its passes when `revision` changes.
#pragma once

#include "engine/math.h"

namespace engine {

struct PostProcessSettings {
  bool enabled = true;  // master switch; off draws the scene straight to the window
  int revision = 0;     // bumped by whoever changes a value, so the renderer can rebuild

  struct Blur {
    bool enabled = false;
    float radius = 1;  // pixels at 1280 x 720
  } blur;

  struct Bloom {
    bool enabled = true;
    Color color{1, 1, 1, 1};
    float amount = 0.6f;
    float diffuse = 0.5f;    // 0 tight glow ... 1 wide glow
    float threshold = 0.8f;  // linear brightness where glow starts
    float softness = 0.5f;   // knee around the threshold
  } bloom;

  struct Lut {
    bool enabled = false;
    float amount = 1;  // 0 original colours ... 1 fully graded by the lookup table
  } lut;

  struct Grading {
    bool enabled = true;
    Color color{1, 1, 1, 1};  // multiplied into the image
    float contrast = 0;       // -1 ... 1
    float brightness = 0;     // -1 ... 1
    float saturation = 0;     // -1 ... 1
    float exposure = 0;       // stops
    float gamma = 1;
    float sharpness = 0;      // 0 ... 1
  } grading;

  struct ChromaticAberration {
    bool enabled = false;
    float offset = 1;      // pixels at the screen edge
    float fishEye = 0;     // extra radial distortion of the colour fringes
    float glitch = 0;      // 0 ... 1
  } chromatic;

  struct LensDistortion {
    bool enabled = false;
    float amount = 0;  // -1 pincushion ... 1 barrel
  } lens;

  struct Vignette {
    bool enabled = true;
    Color color{0, 0, 0, 1};
    float amount = 0.35f;
    float softness = 0.5f;
  } vignette;
};

}  // namespace engine
