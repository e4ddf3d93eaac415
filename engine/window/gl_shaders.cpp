// The renderer's shaders. Kept lean: Mesa's software rasteriser runs every fragment on the CPU,
// so lighting that is constant over a flat face is done per vertex and passed on flat.
#include "engine/window/gl_shaders.h"

namespace engine::shaders {

// The instance's model matrix as three rows (see GlInstance); world position of aPosition.
#define POMERIN_INSTANCE_INPUTS                                                  \
  "layout(location = 0) in vec3 aPosition;\n"                                    \
  "layout(location = 3) in vec4 aModelRow0;\n"                                   \
  "layout(location = 4) in vec4 aModelRow1;\n"                                   \
  "layout(location = 5) in vec4 aModelRow2;\n"                                   \
  "vec3 WorldPosition() {\n"                                                     \
  "  vec4 p = vec4(aPosition, 1.0);\n"                                           \
  "  return vec3(dot(aModelRow0, p), dot(aModelRow1, p), dot(aModelRow2, p));\n" \
  "}\n"

// Splits the light into two flat colours, so the fragment stage can scale the sun's part alone by
// the shadow lookup. With the normal straight up the sky factor is 1.0, on a wall 0.775 and facing
// down 0.55, before the fill adds up to 0.15. The highlight is dropped where lambert is 0, or
// faces turned from the sun would shine. Unlit meshes pass their albedo through and a zero vSun,
// which also spares them the shadow lookup.
const char* const kMeshVertex = POMERIN_INSTANCE_INPUTS R"(layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;   // world to shadow-map coordinates
uniform float uShadowOffset;  // world units along the normal, against shadow acne
uniform vec4 uColor;          // material colour
uniform bool uUnlit;
uniform vec3 uToSun;          // unit vector toward the sun
uniform vec3 uHalfway;        // between uToSun and the view direction (distant viewer)
uniform vec3 uFill;           // unit vector of a weak fill light opposite the sun
uniform vec3 uSunColor;       // colour x intensity; black without a sun
uniform vec3 uAmbient;        // ambient colour x intensity

// Constant over a face: taken from its last corner, the only one whose normal is the face's
// (see ShareFlatCorners).
flat out vec4 vBase;  // lit by the sky alone; alpha
flat out vec3 vSun;   // what the sun adds where it is not shadowed
#ifdef SHADOWS
out vec3 vShadow;              // shadow-map coordinates
flat out vec3 vShadowOffset;  // uShadowOffset along the face normal, in shadow-map units
#endif

void main() {
  vec3 world = WorldPosition();
  gl_Position = uViewProjection * vec4(world, 1.0);
  vec4 albedo = uColor * aColor;
  // The cofactor matrix is the inverse-transpose up to scale: normals survive uneven scaling.
  vec3 r0 = aModelRow0.xyz, r1 = aModelRow1.xyz, r2 = aModelRow2.xyz;
  vec3 n = normalize(aNormal * mat3(cross(r1, r2), cross(r2, r0), cross(r0, r1)));
  // Sky light from above, less from the ground; the fill keeps the two shaded walls of a
  // building apart.
  float sky = mix(0.55, 1.0, 0.5 + 0.5 * n.y) + 0.15 * max(dot(n, uFill), 0.0);
  float lambert = max(dot(n, uToSun), 0.0);
  // Soft Blinn-Phong highlight, exponent 32 by squaring (cheaper than pow on the CPU).
  float s = max(dot(n, uHalfway), 0.0);
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  s *= s;
  vec3 sun = uSunColor * (albedo.rgb * lambert + (lambert > 0.0 ? 0.1 * s : 0.0));
  vBase = uUnlit ? albedo : vec4(albedo.rgb * uAmbient * sky, albedo.a);
  vSun = uUnlit ? vec3(0.0) : sun;
#ifdef SHADOWS
  vShadow = (uShadowMatrix * vec4(world, 1.0)).xyz;
  vShadowOffset = mat3(uShadowMatrix) * n * uShadowOffset;
#endif
}
)";

const char* const kMeshFragment = R"(flat in vec4 vBase;
flat in vec3 vSun;
#ifdef SHADOWS
in vec3 vShadow;
flat in vec3 vShadowOffset;
uniform sampler2DShadow uShadowMap;
#endif
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start distance, 1 / (end - start), 1 when fog is on else 0

out vec4 fragColor;

#ifdef SHADOWS
// 1 in full sun, 0 in shadow. One hardware-filtered tap (2 x 2 texels compared) softens the
// edge: a shadow texel is about a pixel in the play view, and each further tap costs the
// software rasteriser as much again. The last stretch toward the border of the map fades out
// so its edge never shows.
float SunVisibility() {
  vec3 s = vShadow + vShadowOffset;
  vec2 edge = abs(s.xy - 0.5) * 2.0;
  float fade = smoothstep(0.8, 1.0, max(edge.x, edge.y));
  if (fade >= 1.0 || s.z >= 1.0) return 1.0;
  return mix(texture(uShadowMap, s), 1.0, fade);
}
#else
float SunVisibility() { return 1.0; }
#endif

void main() {
  vec3 color = vBase.rgb + uEmission;
  if (vSun != vec3(0.0)) color += vSun * SunVisibility();
  // 1 / w is the view depth in world units.
  float fog = clamp((1.0 / gl_FragCoord.w - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  fragColor = vec4(mix(color, uFogColor, fog), vBase.a);
}
)";

// Shares WorldPosition with the mesh shader, so a caster's shadow comes from the same place as its
// drawn shape. uViewProjection is the light's here.
const char* const kShadowVertex = POMERIN_INSTANCE_INPUTS R"(uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(WorldPosition(), 1.0); }
)";

#undef POMERIN_INSTANCE_INPUTS

// Empty because the rasteriser writes depth by itself, and the shadow target has no colour buffer.
const char* const kShadowFragment = R"(void main() {}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle that
// covers the whole screen. With z equal to w its depth is 1, the same as a cleared buffer's, so
// the depth test must let equal values pass.
const char* const kSkyVertex = R"(uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vRay;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // Points on the far plane are affine in screen position, so the ray interpolates exactly.
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uEye;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The ray is normalised per pixel because interpolation does not keep its length. Both halves give
// uHorizon at e = 0, so no seam shows. With uExponent 2, e = 0.5 is 75% of the way to uTop; a
// larger exponent gets there sooner.
const char* const kSkyFragment = R"(in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
  float e = normalize(vRay).y;  // sine of the elevation
  vec3 c = e >= 0.0 ? mix(uHorizon, uTop, 1.0 - pow(1.0 - e, uExponent))
                    : mix(uHorizon, uBottom, 1.0 - pow(1.0 + e, 4.0));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::shaders
