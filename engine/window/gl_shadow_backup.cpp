// Rects packed into the backup in shelves, copied with depth blits.
#include "engine/window/gl_shadow_backup.h"

#include <algorithm>

namespace engine {

// Keeps pieces of the shadow map in a smaller depth target and blits them back later. Save places
// every piece before it copies one, so when room runs out nothing has been copied and the list is
// empty. Restore must come before the next Save, which drops the old list. Copying leaves the read
// and draw framebuffers bound, so callers bind their own afterwards.
void GlShadowBackup::Copy(GLuint from, GLuint to, const TexelRect& source, int x, int y) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(source.x, source.y, source.x + source.width, source.y + source.height, x, y,
                    x + source.width, y + source.height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void GlShadowBackup::Restore(const GlShadowMap& map) {
  for (const Kept& k : kept_)
    Copy(backup_.framebuffer(), map.framebuffer(), {k.x, k.y, k.inMap.width, k.inMap.height},
         k.inMap.x, k.inMap.y);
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
        // After a piece 500 wide, one of 600 would pass 1024, so it starts a new shelf above the
        // tallest piece of this one.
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
  for (const Kept& k : kept_) Copy(map.framebuffer(), backup_.framebuffer(), k.inMap, k.x, k.y);
  return true;
}

}  // namespace engine
