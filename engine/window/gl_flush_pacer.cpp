// Flushes with a fence each, waiting for the oldest piece when too many wait.
#include "engine/window/gl_flush_pacer.h"

namespace engine {

GlFlushPacer::~GlFlushPacer() {
  for (GLsync fence : fences_) glDeleteSync(fence);
}

void GlFlushPacer::Flush() {
  if (fences_.size() >= inFlight_) {
    glClientWaitSync(fences_.front(), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1e9));
    glDeleteSync(fences_.front());
    fences_.pop_front();
  }
  fences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
  glFlush();
}

}  // namespace engine
