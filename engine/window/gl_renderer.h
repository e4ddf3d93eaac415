// The OpenGL 3.3 core renderer of the 3D scene: sun shadows, lighting, sky, fog, antialiasing and
// the post-processing chain.
#pragma once

#include <memory>
#include <string>

namespace engine {

class GlSceneWorker;
class RenderState;
struct Display;

class GlRenderer {
 public:
  // Needs a current GL 3.3 core context; compiles shaders, makes buffers. With a worker, that
  // thread draws the right half of the scene while this one draws the left.
  explicit GlRenderer(std::unique_ptr<GlSceneWorker> worker = nullptr);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // The CPU half of a frame, which makes no GL calls: what is visible, in which batches, and
  // the shadow frame. It may run while the rasteriser still finishes the previous frame.
  // state must stay alive and unchanged until Draw.
  void Prepare(const RenderState& state, const Display& display, int drawableWidth,
               int drawableHeight);
  // Draws what Prepare gathered into the default framebuffer of the given drawable size
  // (pixels), at state.renderScale of it and stretched, through state.postProcess when it is
  // on, leaving that framebuffer bound with a full viewport for the widgets drawn on top (they
  // are not post-processed and keep the full resolution).
  void Draw();
  // "OpenGL <GL_VERSION> (<GL_RENDERER>)".
  std::string version() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
