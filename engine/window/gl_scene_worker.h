// A second GL context on its own thread that draws a share of the scene while the game thread
// draws the rest. Mesa's software rasteriser shades and bins every triangle on the thread that
// submits it, which in a large view takes most of a frame; two contexts do it side by side.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/window/gl_render_target.h"
#include "engine/window/gl_scene_drawer.h"

namespace engine {

// Waits until a flushed fence has signalled, however long that takes; false when it cannot be
// waited for.
bool AwaitFence(GLsync fence);

class GlSceneWorker {
 public:
  // What one frame's share is: the lists, drawn with view into the target's pixel columns
  // [columnBegin, columnEnd) once `ready` (a fence flushed by the caller) has signalled.
  struct Job {
    SceneView view;
    const DrawList* opaque = nullptr;
    const DrawList* transparent = nullptr;
    GlRenderTarget::Attachments target;
    int columnBegin = 0, columnEnd = 0;
    GLsync ready = nullptr;
  };

  // Makes a context sharing objects with the current one, which stays current, and starts
  // the thread; null when the platform gives no second context.
  static std::unique_ptr<GlSceneWorker> Start(SDL_Window* window);
  ~GlSceneWorker();
  GlSceneWorker(const GlSceneWorker&) = delete;
  GlSceneWorker& operator=(const GlSceneWorker&) = delete;

  // Hands over a job; false when the worker cannot draw (its context failed on its thread).
  // What the job points to stays alive and unchanged until Finish.
  bool Begin(const Job& job);
  // Waits until the job is submitted; returns a fence, owned by the caller, that signals once
  // it is drawn, or null when the job was not drawn (the context failed on the thread, or the
  // job's fence).
  GLsync Finish();

 private:
  GlSceneWorker(SDL_Window* window, SDL_GLContext context);
  void Run();
  bool Draw(const Job& job);  // false: not drawn
  void Attach(const GlRenderTarget::Attachments& target);

  SDL_Window* window_;
  SDL_GLContext context_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hasJob_ = false, stop_ = false, failed_ = false;
  Job job_;
  GLsync done_ = nullptr;
  // Made and used on the worker's thread only.
  std::unique_ptr<GlSceneDrawer> drawer_;
  GLuint framebuffer_ = 0;
  GlRenderTarget::Attachments attached_;
  std::thread thread_;  // last: starts once the rest is set
};

}  // namespace engine
