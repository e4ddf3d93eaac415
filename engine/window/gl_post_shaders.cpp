// The post-processing shaders. Lean on purpose: with Mesa's software rasteriser every full-
// screen fragment costs CPU time, so only the final pass runs at full size.
#include "engine/window/gl_post_shaders.h"

namespace engine::shaders {

const char* const kPostVertex = R"(out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPostDownsampleFragment = R"(uniform sampler2D uSource;
uniform vec2 uTexel;      // one texel of the source, in uv
uniform float uThreshold; // luminance where the output starts
uniform float uKnee;      // half width of the soft start
in vec2 vUv;
out vec4 oColor;
void main() {
  vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  // Luminance rather than the brightest channel: a sunny lawn is as green as it gets, yet
  // should not glow.
  float b = dot(c, vec3(0.2126, 0.7152, 0.0722));
  float soft = clamp(b - uThreshold + uKnee, 0.0, 2.0 * uKnee);
  soft = soft * soft / (4.0 * uKnee + 1e-5);
  oColor = vec4(c * (max(soft, b - uThreshold) / max(b, 1e-4)), 1.0);
}
)";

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

const char* const kPostMixFragment = R"(uniform sampler2D uSource;
uniform sampler2D uOther;
uniform float uAmount;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = vec4(mix(texture(uSource, vUv).rgb, texture(uOther, vUv).rgb, uAmount), 1.0); }
)";

const char* const kPostCompositeFragment = R"(uniform sampler2D uScene;
uniform vec2 uTexel;   // one screen pixel, in uv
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
uniform sampler2D uBloom;  // the glow, tight and wide already mixed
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
#ifdef CHROMATIC
  float band = floor(uv.y * 36.0);
  float tick = floor(uTime * 9.0);
  if (Hash(vec2(band, tick)) < uChromatic.z * 0.25)
    uv.x += (Hash(vec2(tick, band)) - 0.5) * 0.06 * uChromatic.z;
  vec2 d = uv * 2.0 - 1.0;
  vec2 split = d * uChromatic.x * (1.0 + uChromatic.y * 2.0 * dot(d, d)) * 0.5;
  vec3 color = vec3(texture(uScene, uv + split).r, texture(uScene, uv).g,
                    texture(uScene, uv - split).b);
#elif defined(LENS)
  vec3 color = texture(uScene, uv).rgb;
#else
  // Unwarped, each pixel reads its own texel: no filtering needed.
  vec3 color = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#ifdef SHARPEN
  vec3 around = texture(uScene, uv + vec2(uTexel.x, 0.0)).rgb +
                texture(uScene, uv - vec2(uTexel.x, 0.0)).rgb +
                texture(uScene, uv + vec2(0.0, uTexel.y)).rgb +
                texture(uScene, uv - vec2(0.0, uTexel.y)).rgb;
  color += uSharpness * (color - around * 0.25);
#endif
#ifdef BLUR
  color = mix(color, texture(uBlurred, uv).rgb, uBlurMix);
#endif
#ifdef BLOOM
  color += uBloomColor * texture(uBloom, uv).rgb;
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
#ifdef VIGNETTE
  vec2 v = centred * vec2(uAspect, 1.0);
  float edge = length(v) / length(vec2(uAspect, 1.0));  // 0 centre ... 1 corner
  float fade = smoothstep(1.0 - uVignette.y, 1.0 + 0.001, edge);
  color = mix(color, uVignetteColor, fade * uVignette.x);
#endif
  // Half a step of noise keeps soft gradients from banding in 8 bits.
  color += (Dither(gl_FragCoord.xy) - 0.5) / 255.0;
  oColor = vec4(color, 1.0);
}
)";

}  // namespace engine::shaders
