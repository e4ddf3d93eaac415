// The sun's shadow map: a depth texture rendered from the light, fitted around a focus point.
#pragma once

#include <epoxy/gl.h>

#include "engine/math.h"

namespace engine {

// Light-space projection of a square region around focus, seen along lightDirection.
struct ShadowFrame {
  Mat4 viewProjection{1};    // world to light clip space (for drawing the casters)
  Mat4 textureMatrix{1};     // world to shadow-map coordinates in [0, 1]^3 (for sampling)
  float texelWorldSize = 0;  // world units covered by one texel
};

// radius: half the side of the covered square, world units. The centre snaps to whole texels
// so shadows do not shimmer while the camera moves, and a still focus gives the same frame.
ShadowFrame FitShadowFrame(const Vec3& focus, const Vec3& lightDirection, float radius, int size);

class GlShadowMap {
 public:
  explicit GlShadowMap(int size);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Binds the depth target, clears it and sets the viewport; depth writes only.
  void BeginPass() const;
  // Binds the depth target to draw more casters over what it holds.
  void Bind() const;
  GLuint framebuffer() const { return framebuffer_; }
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  int size_;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
};

}  // namespace engine
