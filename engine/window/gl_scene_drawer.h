// Draws a frame's batches in one GL context: the shadow casters, and the scene's opaque
// batches, sky and transparent batches. Each context that draws a share of the scene has one.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/math.h"
#include "engine/window/gl_shadow_map.h"

namespace engine {

class RenderState;
struct DrawList;

// What every share of a frame's scene is drawn with: values only, but for the render state's
// (the worker thread must not touch the scene's objects).
struct SceneView {
  const RenderState* state = nullptr;
  Mat4 viewProjection{1};
  Vec3 eye{0}, viewDirection{0, 0, 1};
  Vec3 toSun{0, 1, 0};  // unit vector toward the sun
  Vec3 sunLight{0};     // its colour x intensity; black without a sun
  bool shadowsOn = false;
  ShadowFrame shadows;
  GLuint shadowTexture = 0;  // the depth map the shadows read, when on
};

class GlSceneDrawer {
 public:
  GlSceneDrawer();  // needs a current GL 3.3 core context; compiles shaders, makes buffers
  ~GlSceneDrawer();
  GlSceneDrawer(const GlSceneDrawer&) = delete;
  GlSceneDrawer& operator=(const GlSceneDrawer&) = delete;

  // Depth of the casters from the light, over what the bound shadow target holds.
  void DrawCasters(const DrawList& casters, const ShadowFrame& frame);
  // Opaque batches, sky, transparent batches into the bound framebuffer (depth test on).
  void DrawScene(const SceneView& view, const DrawList& opaque, const DrawList& transparent);
  // Starts a frame: its first piece goes to the rasteriser early.
  void BeginFrame();
  // Frees, every so many frames, the GPU copies of meshes that are gone.
  void EndFrame();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
