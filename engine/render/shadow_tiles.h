// Which parts of a shadow map a set of casters may write. The moving casters are drawn over the
// settled map; keeping aside and putting back only the tiles they touch, instead of drawing the
// settled casters again, keeps that cheap on a software rasteriser.
#pragma once

#include <vector>

#include "engine/render/render_state.h"

namespace engine {

// A rectangle of texels: x and y of its lower corner, its width and height.
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const TexelRect&) const = default;
};

class ShadowTiles {
 public:
  static constexpr int kTileTexels = 64;

  explicit ShadowTiles(int mapSize);  // starts with every tile marked
  void Clear();
  // Marks the tiles under the casters' mesh bounds as lightViewProjection (an orthographic
  // light) puts them on the map.
  void MarkCasters(const DrawList& casters, const Mat4& lightViewProjection);
  // Rectangles covering exactly the marked tiles, clipped to the map: runs along a row,
  // grown over the rows below while they have the same run.
  std::vector<TexelRect> Rects() const;

 private:
  void MarkTexels(float x0, float y0, float x1, float y1);

  int mapSize_;
  int tilesPerSide_;
  std::vector<bool> marked_;  // row-major, tilesPerSide_ squared
};

}  // namespace engine
