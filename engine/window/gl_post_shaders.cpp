// The post-processing shaders. Lean on purpose: with Mesa's software rasteriser every full-
// screen fragment costs CPU time, so only the final pass runs at full size.
#include "engine/window/gl_post_shaders.h"

namespace engine::shaders {

// Supplies the GLSL text of full-screen passes that share one vertex stage. The bright pass feeds
// the glow, the downsample feeds the blur or goes straight to the composite, and the composite
// joins these results with the scene. The C++ side looks uniforms up by name, so a rename has to
// be made in both places. The vertex stage reads no buffer: ids 0, 1 and 2 give p (0,0), (2,0) and
// (0,2), hence corners (-1,-1), (3,-1) and (-1,3). Clipping leaves exactly the screen, with vUv
// from 0 to 1 across it.
const char* const kPostVertex = R"(out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Where the taps land depends on the ratio that GlPostChain::Downsample puts into uTexel. From
// 1280 to 640 wide the offset is 2 * 0.25 = 0.5 source texel, so the four taps hit texel centres
// and average a 2 x 2 block. From 1280 to 320 it is one whole texel, so with linear filtering each
// tap averages 2 x 2 texels and together they tile a 4 x 4 block. The factor 0.25 keeps the
// brightness unchanged.
const char* const kPostDownsampleFragment = R"(uniform sampler2D uSource;
uniform vec2 uTexel;  // a quarter of the way from the output texel's centre to its corner
in vec2 vUv;
out vec4 oColor;
void main() {
  vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  oColor = vec4(c * 0.25, 1.0);
}
)";

// The soft start is a parabola that meets the straight line b - uThreshold at the top of the knee.
// With threshold 0.8 and knee 0.2, luminance 0.6 or less gives 0, 0.8 gives 0.04 / 0.8 = 0.05, and
// 1.0 gives 0.16 / 0.8 = 0.2, just what the line gives. Scaling c by that result over b keeps the
// hue, and the floor of 1e-4 avoids dividing by zero on black. Tap offsets of -3, -1, 1 and 3
// texels fall between texels, so they need linear filtering to cover the whole block.
const char* const kPostBrightFragment = R"(uniform sampler2D uSource;
uniform vec2 uTexel;      // one texel of the source, in uv
uniform float uThreshold; // luminance where the output starts
uniform float uKnee;      // half width of the soft start
in vec2 vUv;
out vec4 oColor;
// An eighth-size bright pass: 16 filtered taps, each the mean of 2 x 2 source texels, cover
// the 8 x 8 block under the output texel, so small lights are not missed.
void main() {
  vec3 c = vec3(0.0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      c += texture(uSource, vUv + uTexel * vec2(float(2 * x - 3), float(2 * y - 3))).rgb;
  c *= 1.0 / 16.0;
  // Luminance rather than the brightest channel: a sunny lawn is as green as it gets, yet
  // should not glow.
  float b = dot(c, vec3(0.2126, 0.7152, 0.0722));
  float soft = clamp(b - uThreshold + uKnee, 0.0, 2.0 * uKnee);
  soft = soft * soft / (4.0 * uKnee + 1e-5);
  oColor = vec4(c * (max(soft, b - uThreshold) / max(b, 1e-4)), 1.0);
}
)";

// Runs along one axis per draw: GlPostChain::Blur draws across into a second target, then down and
// back into the first. Each outer tap lies between two texels so that linear filtering weighs
// both: at 1.3846 it takes about 0.615 of texel 1 and 0.385 of texel 2. That holds for a step of
// one texel, which the caller's radius / 8 reaches at radius 8. The weights, 0.2270 + 2 * 0.3162 +
// 2 * 0.0703, add up to 1, so a flat area keeps its brightness.
const char* const kPostBlurFragment = R"(uniform sampler2D uSource;
uniform vec2 uStep;  // uv between two texels along the blur
in vec2 vUv;
out vec4 oColor;
void main() {
  vec3 c = texture(uSource, vUv).rgb * 0.2270270;
  c += (texture(uSource, vUv + uStep * 1.3846154).rgb +
        texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
  c += (texture(uSource, vUv + uStep * 3.2307692).rgb +
        texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
  oColor = vec4(c, 1.0);
}
)";

// The centre tap weighs 4, the sides 2 and the corners 1, which makes the 16 divided out at the
// end. VignetteFade repeats the composite's own vignette formula, so change the two together or
// the fade will differ with bloom on and off. At 16:9 and softness 0.5, the middle of the right
// side has edge 1.778 / 2.040 = 0.87 and fades by about 0.83 of the amount. The extra 0.001 keeps
// smoothstep's two limits apart at softness 0, where equal limits would be undefined.
const char* const kPostGlowFragment = R"(uniform sampler2D uSource;
uniform vec2 uStep;      // uv between two taps
uniform vec3 uVignette;  // amount (0: none), softness, width / height
in vec2 vUv;
out vec4 oColor;
float VignetteFade(vec2 uv, vec3 vignette) {
  vec2 v = (uv * 2.0 - 1.0) * vec2(vignette.z, 1.0);
  float edge = length(v) / length(vec2(vignette.z, 1.0));  // 0 centre ... 1 corner
  return smoothstep(1.0 - vignette.y, 1.0 + 0.001, edge) * vignette.x;
}
// A soft blur in one pass: nine filtered taps weighted 1-2-1 each way. The vignette's share
// goes in alpha: it changes as slowly as the glow, and the full-size pass then reads both in
// one tap.
void main() {
  vec3 c = vec3(0.0);
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      float w = (x == 0 ? 2.0 : 1.0) * (y == 0 ? 2.0 : 1.0);
      c += w * texture(uSource, vUv + uStep * vec2(float(x), float(y))).rgb;
    }
  oColor = vec4(c / 16.0, VignetteFade(vUv, uVignette));
}
)";

const char* const kPostCompositeFragment = R"(uniform sampler2D uScene;
uniform float uAspect; // width / height
in vec2 vUv;
out vec4 oColor;

#ifdef LENS
uniform float uLens;   // -1 pincushion ... 1 barrel
#endif
#ifdef CHROMATIC
uniform vec3 uChromatic;  // offset (uv at the edge), fish-eye, glitch
uniform float uTime;      // seconds
#endif
#ifdef BLUR
uniform sampler2D uBlurred;
uniform float uBlurMix;
#endif
#ifdef SHARPEN
uniform float uSharpness;
#endif
#ifdef BLOOM
uniform sampler2D uBloom;  // the glow, at an eighth of the screen
uniform vec3 uBloomColor;  // colour x amount
#endif
#ifdef GRADING
uniform vec3 uGradeColor;  // colour x exposure
uniform vec3 uGrade;       // contrast, brightness, saturation
#endif
#ifdef GAMMA
uniform float uGamma;      // exponent
#endif
#ifdef LUT
uniform sampler3D uLut;
uniform vec3 uLutScaleOffsetAmount;
#endif
#ifdef VIGNETTE
uniform vec3 uVignetteColor;
uniform vec2 uVignette;  // amount, softness
#endif
// With the glow and an unwarped picture, the glow's alpha holds the vignette's share.
#if defined(VIGNETTE) && defined(BLOOM) && !defined(LENS)
#define VIGNETTE_IN_GLOW
#endif

#ifdef SMOOTH_EDGES
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 SceneAt(ivec2 pixel, ivec2 last) {
  return texelFetch(uScene, clamp(pixel, ivec2(0), last), 0).rgb;
}
// Edge smoothing in place of multisampling, which a software rasteriser pays for per sample:
// where the four diagonal neighbours differ, the pixel is blended along the edge they show
// (the edge's direction from their luma, the blend from two or four taps along it), unless
// the longer blend runs past the neighbours' range, as it does across a thin line. Every read
// is a texel fetch, a third of a filtered tap's cost here: the near pair is weighed from the
// 3 x 3 block as filtered taps would be (stopping at the neighbours, which on the flattest
// edges they would pass by a third of a pixel), and the far pair, up to four pixels out along
// the edge, takes the texels nearest its taps.
vec3 SmoothedScene(ivec2 pixel, ivec2 size) {
  ivec2 last = size - 1;
  vec3 centre = texelFetch(uScene, pixel, 0).rgb;
  // The n row is the one at y - 1; the edge direction below takes that sign.
  vec3 nwColor = SceneAt(pixel + ivec2(-1, -1), last);
  vec3 neColor = SceneAt(pixel + ivec2(1, -1), last);
  vec3 swColor = SceneAt(pixel + ivec2(-1, 1), last);
  vec3 seColor = SceneAt(pixel + ivec2(1, 1), last);
  float nw = Luma(nwColor), ne = Luma(neColor), sw = Luma(swColor), se = Luma(seColor);
  float m = Luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.05, hi * 0.125)) return centre;  // no edge worth smoothing
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0);  // pixels
  // The mean of bilinear taps at +-dir / 6: each pair of opposite neighbours weighted by how
  // far the taps lean towards it, the diagonal pair being the one that dir runs through.
  vec2 w = min(abs(dir) * (1.0 / 6.0), 1.0);
  vec3 sides = SceneAt(pixel + ivec2(1, 0), last) + SceneAt(pixel - ivec2(1, 0), last);
  vec3 aboveBelow = SceneAt(pixel + ivec2(0, 1), last) + SceneAt(pixel - ivec2(0, 1), last);
  vec3 diagonal = dir.x * dir.y > 0.0 ? nwColor + seColor : neColor + swColor;
  vec3 near = centre * ((1.0 - w.x) * (1.0 - w.y)) +
              0.5 * (sides * (w.x * (1.0 - w.y)) + aboveBelow * ((1.0 - w.x) * w.y) +
                     diagonal * (w.x * w.y));
  ivec2 reach = ivec2(round(dir * 0.5));
  vec3 far = 0.5 * near + 0.25 * (SceneAt(pixel - reach, last) + SceneAt(pixel + reach, last));
  float farLuma = Luma(far);
  return farLuma < lo || farLuma > hi ? near : far;
}
#endif

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
// Interleaved gradient noise: a cheap per-pixel dither pattern.
float Dither(vec2 pixel) { return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))); }

void main() {
  vec2 uv = vUv;
  vec2 centred = uv * 2.0 - 1.0;
#ifdef LENS
  // Radial warp scaled so the edge midpoints stay on screen.
  float r2 = dot(centred * vec2(1.0, 1.0 / uAspect), centred * vec2(1.0, 1.0 / uAspect));
  vec2 warped = centred * (1.0 + 0.3 * uLens * r2) / (1.0 + 0.3 * max(uLens, 0.0));
  uv = clamp(warped * 0.5 + 0.5, 0.0, 1.0);
#endif
  // Every read of the scene is a plain texel fetch: with a software rasteriser a filtered
  // tap costs several fetches, and at full size the picture gains nothing from filtering.
  ivec2 size = textureSize(uScene, 0);
  ivec2 pixel = clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1);
#ifdef CHROMATIC
  float band = floor(uv.y * 36.0);
  float tick = floor(uTime * 9.0);
  if (Hash(vec2(band, tick)) < uChromatic.z * 0.25)
    pixel.x = clamp(pixel.x + int((Hash(vec2(tick, band)) - 0.5) * 0.06 * uChromatic.z *
                                  float(size.x)), 0, size.x - 1);
  vec2 d = uv * 2.0 - 1.0;
  ivec2 split = ivec2(d * uChromatic.x * (1.0 + uChromatic.y * 2.0 * dot(d, d)) * 0.5 *
                      vec2(size));
#ifdef SMOOTH_EDGES
  float green = SmoothedScene(pixel, size).g;
#else
  float green = texelFetch(uScene, pixel, 0).g;
#endif
  vec3 color = vec3(texelFetch(uScene, clamp(pixel + split, ivec2(0), size - 1), 0).r, green,
                    texelFetch(uScene, clamp(pixel - split, ivec2(0), size - 1), 0).b);
#elif defined(SMOOTH_EDGES)
  vec3 color = SmoothedScene(pixel, size);
#else
  vec3 color = texelFetch(uScene, pixel, 0).rgb;
#endif
#ifdef SHARPEN
  ivec2 last = size - 1;
  vec3 around = texelFetch(uScene, min(pixel + ivec2(1, 0), last), 0).rgb +
                texelFetch(uScene, max(pixel - ivec2(1, 0), ivec2(0)), 0).rgb +
                texelFetch(uScene, min(pixel + ivec2(0, 1), last), 0).rgb +
                texelFetch(uScene, max(pixel - ivec2(0, 1), ivec2(0)), 0).rgb;
  color += uSharpness * (color - around * 0.25);
#endif
#ifdef BLUR
  color = mix(color, texture(uBlurred, uv).rgb, uBlurMix);
#endif
#ifdef BLOOM
  vec4 glow = texture(uBloom, uv);
  color += uBloomColor * glow.rgb;
#endif
#ifdef GRADING
  color *= uGradeColor;
  color = (color - 0.5) * (1.0 + uGrade.x) + 0.5 + uGrade.y;
  float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
  color = max(mix(vec3(luma), color, 1.0 + uGrade.z), 0.0);
#endif
#ifdef GAMMA
  color = pow(color, vec3(uGamma));
#endif
#ifdef LUT
  vec3 graded = texture(uLut, clamp(color, 0.0, 1.0) * uLutScaleOffsetAmount.x +
                              uLutScaleOffsetAmount.y).rgb;
  color = mix(color, graded, uLutScaleOffsetAmount.z);
#endif
#ifdef VIGNETTE_IN_GLOW
  color = mix(color, uVignetteColor, glow.a);
#elif defined(VIGNETTE)
  vec2 v = centred * vec2(uAspect, 1.0);
  float edge = length(v) / length(vec2(uAspect, 1.0));  // 0 centre ... 1 corner
  float fade = smoothstep(1.0 - uVignette.y, 1.0 + 0.001, edge);
  color = mix(color, uVignetteColor, fade * uVignette.x);
#endif
#ifdef DITHER
  // Half a step of noise keeps soft gradients from banding in 8 bits.
  color += (Dither(gl_FragCoord.xy) - 0.5) / 255.0;
#endif
  oColor = vec4(color, 1.0);
}
)";

}  // namespace engine::shaders
