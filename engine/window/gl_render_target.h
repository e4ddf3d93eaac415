// The off-screen colour + depth target the scene is drawn into, multisampled when asked,
// then resolved into the default framebuffer; single-sampled, its colour is a texture the
// post-processing reads in place.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class GlRenderTarget {
 public:
  // What a framebuffer of another context attaches to draw into the target too.
  struct Attachments {
    GLuint colorTexture = 0, colorRenderbuffer = 0;  // one of them
    GLuint depthRenderbuffer = 0;
    int width = 0, height = 0;
    long generation = 0;  // a remade target has new objects, maybe under the old names
    bool operator==(const Attachments&) const = default;
  };

  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // Binds the target for drawing, (re)making it when the size or sample count changed.
  // samples <= 1 makes a single-sampled target; more are capped at the driver's maximum.
  void Begin(int width, int height, int samples);
  // Resolves into the default framebuffer of the given size (stretched, filtered, when it
  // differs from the target's) and leaves that bound.
  void ResolveToScreen(int screenWidth, int screenHeight);
  int samples() const { return samples_; }
  // The colour as a texture (filtered linearly, clamped), or 0 when multisampled.
  GLuint colorTexture() const { return colorTexture_; }
  Attachments attachments() const {
    return {colorTexture_, color_, depth_, width_, height_, generation_};
  }

 private:
  void Release();

  int width_ = 0, height_ = 0, requested_ = -1, samples_ = 0;
  long generation_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;         // multisampled colour
  GLuint colorTexture_ = 0;  // single-sampled colour
  GLuint depth_ = 0;
  // A multisampled target cannot be stretched while it is resolved: it is resolved here first.
  GLuint resolveFramebuffer_ = 0;
  GLuint resolveColor_ = 0;
};

}  // namespace engine
