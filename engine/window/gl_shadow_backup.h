// The settled shadow depth under the moving casters, kept aside: they are drawn over the one
// map, and what they covered is put back before they are drawn again. A second whole map for
// them took 8 MB; they cover a few dozen of its tiles.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/shadow_tiles.h"
#include "engine/window/gl_shadow_map.h"

namespace engine {

class GlShadowBackup {
 public:
  static constexpr int kSize = 1024;  // texels a side: room for 256 of the map's tiles

  // Puts back into map what the last Save kept, then forgets it.
  void Restore(const GlShadowMap& map);
  // Keeps the map's texels under rects; false, keeping nothing, when there is not room.
  bool Save(const GlShadowMap& map, const std::vector<TexelRect>& rects);
  void Forget() { kept_.clear(); }

 private:
  struct Kept {
    TexelRect inMap;
    int x, y;  // where it lies in the backup
  };
  // Copies a rect of texels from one depth framebuffer to another.
  static void Copy(GLuint from, GLuint to, const TexelRect& source, int x, int y);

  GlShadowMap backup_{kSize};  // the map's own format, so the blits copy texels exactly
  std::vector<Kept> kept_;
};

}  // namespace engine
