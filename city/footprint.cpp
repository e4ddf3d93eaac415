// Footprints and the averages that centre a building on them.
#include "city/footprint.h"

namespace game {

// Lays out the positions a variant covers, two world units apart, and averages such positions, or
// a placed building's cell lists, into a centre.
Footprint getSquares(const structure& str, int xPos, int zPos) {
  Footprint f(str.Xsize, str.Zsize);
  for (int i = 0; i < str.Xsize; ++i)
    for (int j = 0; j < str.Zsize; ++j) f(i, j) = {xPos + 2 * i, zPos + 2 * j};
  return f;
}

engine::Vec2 OrtalamaAl(const Footprint& positions) {
  if (positions.empty()) return {0, 0};
  int sx = 0, sz = 0;
  for (const GridPos& p : positions.items()) {
    sx += p.x;
    sz += p.z;
  }
  // The division is exact: a 2 x 2 variant at x = 10 sums 10 + 10 + 12 + 12 = 44, and 44 / 4 = 11.
  const int n = int(positions.items().size());
  return {float(sx / n), float(sz / n)};
}

engine::Vec2 OrtalamaAl(const structure& str, int xPos, int zPos) {
  return OrtalamaAl(getSquares(str, xPos, zPos));
}

// Cells 5 and 6 average to 5.5, hence floats.
engine::Vec2 OrtalamaAl(const std::vector<int>& xs, const std::vector<int>& zs) {
  if (xs.empty()) return {0, 0};
  float sx = 0, sz = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    sx += float(xs[i]);
    sz += i < zs.size() ? float(zs[i]) : 0;
  }
  return {sx / float(xs.size()), sz / float(xs.size())};
}

}  // namespace game
