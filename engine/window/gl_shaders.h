// GLSL 3.30 sources of the renderer's programs, without the #version line (GlProgram adds it
// with the variant's defines).
#pragma once

namespace engine::shaders {

// Lit, fogged meshes, flat-shaded from shared corners (see ShareFlatCorners); instanced (model
// rows per instance, see GlInstance); shadowed with SHADOWS defined.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The gradient behind everything: one full-screen triangle at the far plane.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::shaders
