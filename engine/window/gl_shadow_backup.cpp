// Rects packed into the backup in shelves, copied with depth blits.
#include "engine/window/gl_shadow_backup.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace engine {

GlShadowBackup::GlShadowBackup() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The map's own format, so the blits copy texels exactly.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("The shadow backup framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowBackup::~GlShadowBackup() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void GlShadowBackup::Copy(GLuint from, GLuint to, const TexelRect& source, int x, int y) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(source.x, source.y, source.x + source.width, source.y + source.height, x, y,
                    x + source.width, y + source.height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void GlShadowBackup::Restore(const GlShadowMap& map) {
  for (const Kept& k : kept_)
    Copy(framebuffer_, map.framebuffer(), {k.x, k.y, k.inMap.width, k.inMap.height}, k.inMap.x,
         k.inMap.y);
  kept_.clear();
}

bool GlShadowBackup::Save(const GlShadowMap& map, const std::vector<TexelRect>& rects) {
  kept_.clear();
  // Shelves from the bottom up; a rect wider or taller than the backup goes in pieces.
  int x = 0, y = 0, shelf = 0;
  for (const TexelRect& r : rects)
    for (int py = r.y; py < r.y + r.height; py += kSize)
      for (int px = r.x; px < r.x + r.width; px += kSize) {
        const TexelRect piece{px, py, std::min(kSize, r.x + r.width - px),
                              std::min(kSize, r.y + r.height - py)};
        if (x + piece.width > kSize) {
          x = 0;
          y += shelf;
          shelf = 0;
        }
        if (y + piece.height > kSize) {
          kept_.clear();
          return false;
        }
        kept_.push_back({piece, x, y});
        x += piece.width;
        shelf = std::max(shelf, piece.height);
      }
  for (const Kept& k : kept_) Copy(map.framebuffer(), framebuffer_, k.inMap, k.x, k.y);
  return true;
}

}  // namespace engine
