// Marking the shadow-map tiles that casters reach, and the few rectangles that cover them.
#include "engine/render/shadow_tiles.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Rounds up so a partial tile at the edge still counts: a map of 1000 texels gets (1000 + 63) / 64
// = 16 tiles a side, the last one 40 texels wide.
ShadowTiles::ShadowTiles(int mapSize)
    : mapSize_(mapSize),
      tilesPerSide_((mapSize + kTileTexels - 1) / kTileTexels),
      marked_(std::size_t(tilesPerSide_ * tilesPerSide_), true) {}

void ShadowTiles::Clear() { std::fill(marked_.begin(), marked_.end(), false); }

void ShadowTiles::MarkCasters(const DrawList& casters, const Mat4& lightViewProjection) {
  for (const DrawBatch& batch : casters.batches) {
    const Vec3& lo = batch.mesh->boundsMin;
    const Vec3& hi = batch.mesh->boundsMax;
    for (std::size_t i = 0; i < batch.instanceCount; ++i) {
      const Mat4 toClip = lightViewProjection * casters.instances[batch.firstInstance + i];
      // An inverted box, so the first corner sets both ends.
      Vec2 min(INFINITY), max(-INFINITY);
      for (int c = 0; c < 8; ++c) {
        // The bits of c pick the corner: c = 5 takes hi.x, lo.y, hi.z. x and y are used without
        // dividing by w, which holds only because the light is orthographic.
        const Vec4 p =
            toClip * Vec4(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z, 1);
        min = glm::min(min, Vec2(p));
        max = glm::max(max, Vec2(p));
      }
      // Clip space -1..1 to texels; one texel more each way for the rasteriser's rounding.
      const float half = 0.5f * float(mapSize_);
      // On a 1024 map, clip x from -0.5 to 0 becomes texels 256 to 512, widened to 255 to 513, so
      // tiles 3 to 8 are marked.
      MarkTexels((min.x + 1) * half - 1, (min.y + 1) * half - 1, (max.x + 1) * half + 1,
                 (max.y + 1) * half + 1);
    }
  }
}

void ShadowTiles::MarkTexels(float x0, float y0, float x1, float y1) {
  const float size = float(mapSize_);
  // Written as a negated test because comparisons with NaN are false, so a NaN bound returns here
  // before it reaches the conversion to int.
  if (!(x1 > 0 && y1 > 0 && x0 < size && y0 < size)) return;  // off the map (or NaN)
  const auto tile = [this](float texel) {
    // A box that hangs over an edge is clamped to the border tiles, which keeps the index into
    // marked_ in range.
    return std::clamp(int(std::floor(texel)) / kTileTexels, 0, tilesPerSide_ - 1);
  };
  for (int ty = tile(y0); ty <= tile(y1); ++ty)
    for (int tx = tile(x0); tx <= tile(x1); ++tx)
      marked_[std::size_t(ty * tilesPerSide_ + tx)] = true;
}

std::vector<TexelRect> ShadowTiles::Rects() const {
  std::vector<TexelRect> rects;
  std::vector<TexelRect> open;  // rects that reached the row above, by their run
  for (int ty = 0; ty < tilesPerSide_; ++ty) {
    std::vector<TexelRect> row;
    for (int tx = 0; tx < tilesPerSide_;) {
      if (!marked_[std::size_t(ty * tilesPerSide_ + tx)]) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < tilesPerSide_ && marked_[std::size_t(ty * tilesPerSide_ + tx)]) ++tx;
      const int x = start * kTileTexels, y = ty * kTileTexels;
      // The last column and row are cut at the map's edge: with 1000 texels, a run over tiles 14
      // and 15 starts at 896 and is 104 wide, not 128.
      TexelRect run{x, y, std::min(tx * kTileTexels, mapSize_) - x,
                    std::min(kTileTexels, mapSize_ - y)};
      const auto above = std::find_if(open.begin(), open.end(), [&run](const TexelRect& r) {
        return r.x == run.x && r.width == run.width;
      });
      if (above != open.end()) {
        // The run takes over the open rectangle: one at y 0 with height 128 and a run at y 128
        // with height 64 become y 0, height 192. Erasing the old one keeps it from being output as
        // well.
        run.y = above->y;
        run.height += above->height;
        open.erase(above);
      }
      row.push_back(run);
    }
    rects.insert(rects.end(), open.begin(), open.end());  // runs that stop at this row
    open = std::move(row);
  }
  // What is still open after the last row has no later row to close it.
  rects.insert(rects.end(), open.begin(), open.end());
  return rects;
}

}  // namespace engine
