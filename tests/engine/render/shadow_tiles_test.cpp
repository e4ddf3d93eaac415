// Which shadow-map tiles the moving casters reach, and the rectangles that cover them.
#include "engine/render/shadow_tiles.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <set>
#include <utility>

#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr int kTile = ShadowTiles::kTileTexels;

// Every texel tile the rectangles cover, failing on any tile covered twice.
std::set<std::pair<int, int>> CoveredTiles(const std::vector<TexelRect>& rects) {
  std::set<std::pair<int, int>> tiles;
  for (const TexelRect& r : rects)
    for (int y = r.y; y < r.y + r.height; y += kTile)
      for (int x = r.x; x < r.x + r.width; x += kTile)
        EXPECT_TRUE(tiles.insert({x / kTile, y / kTile}).second) << "tile covered twice";
  return tiles;
}

// A light looking straight down -y at world x, z in -10..10 (x to the map's x, z to its y).
const Mat4 kLight = glm::orthoLH_NO(-10.f, 10.f, -10.f, 10.f, -10.f, 10.f) *
                    glm::lookAtLH(Vec3(0), Vec3(0, -1, 0), Vec3(0, 0, 1));

DrawList UnitBoxesAt(std::initializer_list<Vec3> positions) {
  DrawList list;
  list.batches.push_back({meshes::Box({1, 1, 1}), nullptr, 0, positions.size()});
  for (const Vec3& p : positions) list.instances.push_back(glm::translate(Mat4(1), p));
  return list;
}

TEST(ShadowTilesTest, StartsAllMarkedAndClearsToNothing) {
  ShadowTiles tiles(256);
  EXPECT_EQ(tiles.Rects(), (std::vector<TexelRect>{{0, 0, 256, 256}}));
  tiles.Clear();
  EXPECT_TRUE(tiles.Rects().empty());
}

TEST(ShadowTilesTest, CastersMarkTheTilesUnderTheirBoundsAndNothingOffTheMap) {
  struct Case {
    const char* what;
    std::initializer_list<Vec3> casters;
    std::vector<TexelRect> expected;
  };
  // 256 texels over 20 units: 12.8 texels a unit; the centre is texel 128.
  const Case cases[] = {
      {"a box on a tile corner reaches the four tiles around it", {Vec3(0)}, {{64, 64, 128, 128}}},
      {"a box inside one tile", {Vec3(-7.5f, 0, -7.5f)}, {{0, 0, 64, 64}}},
      {"a box over the map's edge is clipped to it", {Vec3(9.9f, 0, 9.9f)}, {{192, 192, 64, 64}}},
      {"a box off the map marks nothing", {Vec3(30, 0, 0)}, {}},
      {"two apart make two rectangles",
       {Vec3(-7.5f, 0, -7.5f), Vec3(7.5f, 0, -7.5f)},
       {{0, 0, 64, 64}, {192, 0, 64, 64}}},
  };
  for (const Case& c : cases) {
    ShadowTiles tiles(256);
    tiles.Clear();
    tiles.MarkCasters(UnitBoxesAt(c.casters), kLight);
    EXPECT_EQ(tiles.Rects(), c.expected) << c.what;
  }
}

// Whatever is marked, the rectangles cover exactly the marked tiles, once each, inside the map
// (whose size need not be a whole number of tiles).
TEST(ShadowTilesTest, RectanglesCoverExactlyTheMarkedTiles) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const int size = round % 2 ? 512 : 500;
    const int perSide = (size + kTile - 1) / kTile;
    ShadowTiles tiles(size);
    tiles.Clear();
    std::set<std::pair<int, int>> marked;
    const float half = 0.5f * float(size);
    for (int n = int(random() % 12); n > 0; --n) {
      // A box whose projection is a few tiles wide, anywhere on the map.
      const Vec3 at(float(random() % 200) / 10 - 10, 0, float(random() % 200) / 10 - 10);
      tiles.MarkCasters(UnitBoxesAt({at}), kLight);
      // The same texels as the tracker: the box's projection and one texel around it.
      const Vec4 lo = kLight * Vec4(at - Vec3(0.5f), 1), hi = kLight * Vec4(at + Vec3(0.5f), 1);
      const auto tile = [&](float clip, float pad) {
        return std::clamp(int(std::floor((clip + 1) * half + pad)) / kTile, 0, perSide - 1);
      };
      for (int ty = tile(std::min(lo.y, hi.y), -1); ty <= tile(std::max(lo.y, hi.y), 1); ++ty)
        for (int tx = tile(std::min(lo.x, hi.x), -1); tx <= tile(std::max(lo.x, hi.x), 1); ++tx)
          marked.insert({tx, ty});
    }
    const std::vector<TexelRect> rects = tiles.Rects();
    EXPECT_EQ(CoveredTiles(rects), marked) << "round " << round;
    for (const TexelRect& r : rects) {
      EXPECT_LE(r.x + r.width, size);
      EXPECT_LE(r.y + r.height, size);
    }
  }
}

}  // namespace
}  // namespace engine
