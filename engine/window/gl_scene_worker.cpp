// The worker's thread: its context made current there, one job at a time drawn into the shared
// target through its own framebuffer (framebuffers and vertex arrays are not shared).
#include "engine/window/gl_scene_worker.h"

#include "engine/platform/log.h"

namespace engine {

// Runs a second GL context on its own thread and passes it one job at a time through fields
// guarded by mutex_. Begin stores the job and wakes Run, which waits for the job's fence, draws
// its columns and leaves a new fence in done_ for Finish to take. hasJob_ stays set until Run has
// submitted or given up the job, so each Begin needs its Finish before the next Begin. The drawer
// and framebuffer are made and deleted on that thread, while its context is current.
bool AwaitFence(GLsync fence) {
  constexpr GLuint64 kStep = 1'000'000'000;  // ns: a slow machine only waits again
  GLenum status = GL_TIMEOUT_EXPIRED;
  while (status == GL_TIMEOUT_EXPIRED) status = glClientWaitSync(fence, 0, kStep);
  return status != GL_WAIT_FAILED;
}

std::unique_ptr<GlSceneWorker> GlSceneWorker::Start(SDL_Window* window) {
  SDL_GLContext current = SDL_GL_GetCurrentContext();
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext context = SDL_GL_CreateContext(window);  // current here on success
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // A context can be current on one thread at a time, so the new one is let go here before the
  // worker's thread takes it.
  SDL_GL_MakeCurrent(window, current);
  if (!context) {
    log::Info("No second OpenGL context ({}): the scene is drawn on one thread", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<GlSceneWorker>(new GlSceneWorker(window, context));
}

GlSceneWorker::GlSceneWorker(SDL_Window* window, SDL_GLContext context)
    : window_(window), context_(context), thread_([this] { Run(); }) {}

GlSceneWorker::~GlSceneWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
  if (done_) glDeleteSync(done_);  // fences are shared: the caller's context may delete it
  SDL_GL_DeleteContext(context_);
}

bool GlSceneWorker::Begin(const Job& job) {
  std::lock_guard lock(mutex_);
  // Set only once Run has tried the context: an earlier Begin returns true, and the failure then
  // shows as a null fence from Finish.
  if (failed_) return false;
  job_ = job;
  hasJob_ = true;
  changed_.notify_all();
  return true;
}

GLsync GlSceneWorker::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !hasJob_; });
  GLsync done = done_;
  // The caller owns the fence now; clearing the field keeps the destructor from deleting it again.
  done_ = nullptr;
  return done;
}

void GlSceneWorker::Run() {
  const bool current = SDL_GL_MakeCurrent(window_, context_) == 0;
  if (current) {
    drawer_ = std::make_unique<GlSceneDrawer>();
    glGenFramebuffers(1, &framebuffer_);
  } else {
    log::Warn("The second OpenGL context cannot be used ({}): the scene is drawn on one thread",
              SDL_GetError());
  }
  std::unique_lock lock(mutex_);
  failed_ = !current;
  while (true) {
    changed_.wait(lock, [this] { return hasJob_ || stop_; });
    // Stopping wins over a waiting job, which is then dropped undrawn.
    if (stop_) break;
    if (!failed_) {
      lock.unlock();
      GLsync done = nullptr;
      if (Draw(job_)) {
        done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // Without a flush the fence might never reach the GL server, and a wait on it from another
        // context might never end.
        glFlush();
      }
      lock.lock();
      done_ = done;
    }
    // Cleared for a failed context too, or Finish would wait forever.
    hasJob_ = false;
    changed_.notify_all();
  }
  lock.unlock();
  if (!current) return;
  drawer_.reset();
  glDeleteFramebuffers(1, &framebuffer_);
  SDL_GL_MakeCurrent(window_, nullptr);
}

bool GlSceneWorker::Draw(const Job& job) {
  if (!AwaitFence(job.ready)) return false;  // drawing now could come before the clear
  Attach(job.target);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, job.target.width, job.target.height);
  glEnable(GL_SCISSOR_TEST);
  // The viewport stays full size so that each share projects alike; columns 960 to 1920 give x 960
  // and width 960.
  glScissor(job.columnBegin, 0, job.columnEnd - job.columnBegin, job.target.height);
  drawer_->BeginFrame();
  drawer_->DrawScene(job.view, *job.opaque, *job.transparent);
  drawer_->EndFrame();
  glDisable(GL_SCISSOR_TEST);
  return true;
}

void GlSceneWorker::Attach(const GlRenderTarget::Attachments& target) {
  if (target == attached_) return;
  attached_ = target;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (target.colorTexture)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colorTexture,
                           0);
  else
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target.colorRenderbuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            target.depthRenderbuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("The worker's view of the scene target is incomplete");
}

}  // namespace engine
