// GLSL 3.30 sources of the post-processing passes (GlProgram adds the #version line and the
// variant's defines).
#pragma once

namespace engine::shaders {

// One triangle over the whole target; vUv runs 0..1 across it.
extern const char* const kPostVertex;
// Four bilinear taps (a 4 x 4 texel footprint) with a soft brightness threshold: the bloom's
// bright pass, and with threshold 0 a plain quarter-size downsample.
extern const char* const kPostDownsampleFragment;
// A 9-texel Gaussian along uStep, in five bilinear taps.
extern const char* const kPostBlurFragment;
// mix(uSource, uOther, uAmount): joins the tight and the wide glow at low resolution.
// Eighth-size bright pass for the glow.
extern const char* const kPostBrightFragment;
// One-pass soft blur for the glow, with the vignette's share in alpha.
extern const char* const kPostGlowFragment;
// Everything per pixel in one pass: edge smoothing, lens distortion, chromatic aberration,
// blur, sharpening, bloom, grading, gamma, lookup table, vignette, dither; each compiled in
// only under its define (SMOOTH_EDGES, LENS, CHROMATIC, BLUR, SHARPEN, BLOOM, GRADING, GAMMA,
// LUT, VIGNETTE, DITHER).
extern const char* const kPostCompositeFragment;

}  // namespace engine::shaders
