// Renderbuffers of the scene target and the multisample resolve.
#include "engine/window/gl_render_target.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine {

// Owns the framebuffer the scene is drawn into and copies it to framebuffer 0. Begin rebuilds the
// objects when its arguments change and binds them; ResolveToScreen then reads the size and sample
// count Begin stored, so it must come after it. Destruction deletes GL objects and therefore needs
// their context current.
GlRenderTarget::~GlRenderTarget() { Release(); }

// GL ignores the name 0, so this also works before anything was made. Zeroing resolveFramebuffer_
// makes ResolveToScreen build a new one at the new size.
void GlRenderTarget::Release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteTextures(1, &colorTexture_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  glDeleteRenderbuffers(1, &resolveColor_);
  framebuffer_ = color_ = colorTexture_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
}

void GlRenderTarget::Begin(int width, int height, int samples) {
  // Compares the requested count, not the capped one: asking for 16 where the driver allows 8
  // would otherwise rebuild the target on every call.
  if (width != width_ || height != height_ || samples != requested_) {
    Release();
    ++generation_;
    width_ = width;
    height_ = height;
    requested_ = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = samples <= 1 ? 0 : std::min(samples, int(maxSamples));
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples_ > 0) {
      glGenRenderbuffers(1, &color_);
      glBindRenderbuffer(GL_RENDERBUFFER, color_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    } else {
      glGenTextures(1, &colorTexture_);
      glBindTexture(GL_TEXTURE_2D, colorTexture_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
      // The default minifying filter expects mipmaps, and with only level 0 the texture would be
      // incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // With samples_ at 0 this allocates plain single-sampled storage, so depth matches either kind
    // of colour attachment.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      log::Error("The {} x {} scene framebuffer ({} samples) is incomplete", width, height,
                 samples_);
  }
  // Needed for a reused target too, since ResolveToScreen leaves framebuffer 0 bound.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void GlRenderTarget::ResolveToScreen(int screenWidth, int screenHeight) {
  GLuint source = framebuffer_;
  const bool stretched = screenWidth != width_ || screenHeight != height_;
  // A 960 x 540 target with 4 samples shown at 1920 x 1080 is first resolved at 960 x 540, then
  // stretched from that copy.
  if (stretched && samples_ > 0) {
    if (!resolveFramebuffer_) {
      glGenRenderbuffers(1, &resolveColor_);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
      glGenFramebuffers(1, &resolveFramebuffer_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                resolveColor_);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    source = resolveFramebuffer_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // At equal sizes this blit resolves a multisampled source directly.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                    stretched ? GL_LINEAR : GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
