// The map overlays' tiles and badges, and the icons of their buttons.
#include "content/overlay_markers.h"

#include "content/triangle_mesh.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kTileY = 0.11f;     // above roads and placement markers
// Cells are 2 units apart, so neighbouring tiles leave a gap of 0.12.
constexpr float kTileHalf = 0.94f;  // of a cell's 1-unit half width: a seam between cells
constexpr float kBarHalfWidth = 0.16f;

// Replaces the alpha instead of multiplying it, while Darker leaves alpha alone, so the two can be
// nested in either order.
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The second colour is the emission: half the tile's colour at full alpha, which keeps the
// overlay's hue visible in poor light. Mesh and material are captured by the lambda, so all
// renderers set up by it share them.
void AddMesh(engine::ObjectTemplate& t, engine::MeshPtr mesh, Color color) {
  const engine::MaterialPtr material = engine::MakeMaterial(color, Faded(Darker(color, 0.5f), 1));
  t.Add<engine::MeshRenderer>([mesh, material](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.material = material;
    r.castShadows = false;
  });
}

engine::MeshPtr Square() {
  TriangleMesh m;
  const float h = kTileHalf, y = kTileY;
  // The corners of this square and of both bars of the cross run the same way round; a polygon
  // listed in the opposite order would face the other way.
  m.AddPolygon({{-h, y, -h}, {h, y, -h}, {h, y, h}, {-h, y, h}}, {1, 1, 1, 1});
  return m.Build();
}

// Two bars corner to corner, a little above the square.
engine::MeshPtr Cross() {
  TriangleMesh m;
  // Each bar cuts the square's corners at w along both edges. Along a diagonal that is w / 1.41 to
  // each side, so multiplying by 1.41 gives the wanted half width of 0.16. The extra 0.01 of
  // height keeps the cross from flickering against the square.
  const float h = kTileHalf, w = kBarHalfWidth * 1.41f, y = kTileY + 0.01f;
  m.AddPolygon({{-h, y, -h + w}, {-h + w, y, -h}, {h, y, h - w}, {h - w, y, h}}, {1, 1, 1, 1});
  m.AddPolygon({{h - w, y, -h}, {h, y, -h + w}, {-h + w, y, h}, {-h, y, h - w}}, {1, 1, 1, 1});
  return m.Build();
}

std::shared_ptr<engine::ObjectTemplate> Tile(bool served) {
  auto t = std::make_shared<engine::ObjectTemplate>(served ? "overlay.served" : "overlay.unserved");
  const Color c = served ? kOverlayServed : kOverlayUnserved;
  AddMesh(*t, Square(), Faded(c, kOverlayTileAlpha));
  // The cross is a child object because it needs a material of its own, darker and less
  // see-through than the tile.
  if (!served) AddMesh(t->Child("Cross"), Cross(), Faded(Darker(c, 0.55f), 0.9f));
  return t;
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> OverlayTile(bool served) {
  // The first call builds both tiles, whichever is asked for; after that the same two templates
  // are handed out.
  static const auto tiles = std::pair(Tile(true), Tile(false));
  return served ? tiles.first : tiles.second;
}

engine::SpritePtr OverlayBadge(bool served) {
  static const auto badges = [] {
    const Color white{1, 1, 1, 1}, rim{0.05f, 0.06f, 0.08f, 0.85f};
    auto tick = std::make_shared<engine::Sprite>(64, 64);
    tick->FillCircle({32, 32}, 30, rim);
    // Covers all but the outer 4 pixels of the dark disc, which remain as the rim.
    tick->FillCircle({32, 32}, 26, kOverlayServed);
    tick->Line({18, 33}, {28, 44}, 7, white);
    tick->Line({28, 44}, {47, 21}, 7, white);
    auto cross = std::make_shared<engine::Sprite>(64, 64);
    // A diamond is painted as an upper and a lower triangle. The dark one reaches 32 pixels from
    // the centre and the orange one 27, leaving a rim about 3.5 pixels thick, close to that of the
    // disc.
    cross->FillTriangle({32, 0}, {64, 32}, {0, 32}, rim);
    cross->FillTriangle({0, 32}, {64, 32}, {32, 64}, rim);
    cross->FillTriangle({32, 5}, {59, 32}, {5, 32}, kOverlayUnserved);
    cross->FillTriangle({5, 32}, {59, 32}, {32, 59}, kOverlayUnserved);
    cross->Line({22, 22}, {42, 42}, 7, white);
    cross->Line({42, 22}, {22, 42}, 7, white);
    return std::pair(tick, cross);
  }();
  return served ? badges.first : badges.second;
}

engine::SpritePtr OverlayButtonIcon() {
  static const engine::SpritePtr icon = [] {
    auto s = std::make_shared<engine::Sprite>(64, 64);
    s->FillRoundedRect({8, 8}, {56, 56}, 8, {1, 1, 1, 1});
    // The two halves leave the white square visible as a 3 pixel border and a 2 pixel seam between
    // them.
    s->FillRoundedRect({11, 11}, {31, 53}, 5, kOverlayServed);
    s->FillRoundedRect({33, 11}, {53, 53}, 5, kOverlayUnserved);
    s->Line({14, 32}, {20, 39}, 4, {1, 1, 1, 1});
    s->Line({20, 39}, {28, 25}, 4, {1, 1, 1, 1});
    s->Line({37, 26}, {49, 38}, 4, {1, 1, 1, 1});
    s->Line({49, 26}, {37, 38}, 4, {1, 1, 1, 1});
    return s;
  }();
  return icon;
}

engine::SpritePtr BallotIcon() {
  static const engine::SpritePtr icon = [] {
    auto s = std::make_shared<engine::Sprite>(64, 64);
    const Color paper{0.97f, 0.97f, 0.94f, 1}, box{0.85f, 0.62f, 0.2f, 1};
    s->FillRect({20, 4}, {44, 30}, paper);
    s->Line({25, 17}, {30, 23}, 3, {0.2f, 0.45f, 0.85f, 1});
    s->Line({30, 23}, {39, 10}, 3, {0.2f, 0.45f, 0.85f, 1});
    // The order of painting puts the ballot into the box: the box covers the paper from y 26 down,
    // then the dark slot is drawn over that edge. The slot is 4 pixels wider than the paper on
    // each side.
    s->FillRoundedRect({8, 26}, {56, 60}, 6, box);
    s->FillRect({16, 26}, {48, 31}, {0.3f, 0.2f, 0.08f, 1});
    return s;
  }();
  return icon;
}

}  // namespace content
