// The playing field, the island around it and the sea.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "content/layers.h"
#include "content/materials.h"
#include "content/palette.h"
#include "content/template_families.h"
#include "content/triangle_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace p = palette;
using engine::Vec3;

namespace {

constexpr int kMapCells = 32;
constexpr float kCell = 2;
// The map spans world x and z from -1 to 63: cells 0..31 centred on even coordinates.
constexpr float kMapMin = -kCell / 2;
constexpr float kMapMax = kMapMin + kMapCells * kCell;
constexpr float kMapCentre = (kMapMin + kMapMax) / 2;
constexpr float kIslandMargin = 50;  // terrain beyond the map edge, world units
constexpr float kWaterY = -0.3f;

// The map in square pieces of 8 x 8 cells, so the renderer can leave out those outside the
// view (the play view sees about a third of the map).
constexpr int kMapPieceCells = 8;

std::vector<engine::MeshPtr> MapMeshes() {
  std::vector<engine::MeshPtr> pieces;
  for (int px = 0; px < kMapCells; px += kMapPieceCells)
    for (int pz = 0; pz < kMapCells; pz += kMapPieceCells) {
      TriangleMesh m;
      for (int x = px; x < px + kMapPieceCells; ++x)
        for (int z = pz; z < pz + kMapPieceCells; ++z) {
          const float x0 = kMapMin + float(x) * kCell, z0 = kMapMin + float(z) * kCell;
          const float x1 = x0 + kCell, z1 = z0 + kCell;
          m.AddPolygon({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}},
                       (x + z) % 2 ? p::kGrassAlt : p::kGrass);
        }
      pieces.push_back(m.Build());
    }
  return pieces;
}

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// Distance beyond the map's edge (0 on the map), with a wavy shore so the island is no square.
float ShoreDistance(float x, float z) {
  const float dx = std::max(std::abs(x - kMapCentre) - kMapCentre + kMapMin, 0.f);
  const float dz = std::max(std::abs(z - kMapCentre) - kMapCentre + kMapMin, 0.f);
  const float angle = std::atan2(x - kMapCentre, z - kMapCentre);
  return std::sqrt(dx * dx + dz * dz) + 3.5f * std::sin(angle * 5) + 2 * std::sin(angle * 11 + 1);
}

// Height of the island: flat by the map, gentle hills further out, a beach into the sea.
float IslandHeight(float x, float z) {
  const float d = ShoreDistance(x, z);
  const float hills = 0.9f * Smooth(6, 16, d) *
                      (0.5f + 0.5f * std::sin(x * 0.21f + 1.3f) * std::cos(z * 0.17f + 0.4f));
  const float beach = Smooth(kIslandMargin - 14, kIslandMargin + 2, d);
  return -0.05f + hills * (1 - beach) - 1.4f * beach;
}

engine::Color IslandColor(float y, float d) {
  if (y < kWaterY + 0.05f) return p::kWetSand;
  if (d > kIslandMargin - 12) return p::kSand;
  return y > 0.45f ? p::kMeadowHill : p::kMeadow;
}

// The island in square pieces, so the renderer can leave out those outside the view (the
// play view sees a few of them).
constexpr int kIslandPieces = 4;  // along each side

std::vector<engine::MeshPtr> IslandMeshes() {
  const float lo = kMapMin - kIslandMargin - 6, hi = kMapMax + kIslandMargin + 6, step = 3;
  const int n = int((hi - lo) / step);
  auto at = [&](int i, int j) {
    const float x = lo + float(i) * step, z = lo + float(j) * step;
    return Vec3(x, IslandHeight(x, z), z);
  };
  std::vector<TriangleMesh> pieces(kIslandPieces * kIslandPieces);
  const int cellsPerPiece = (n + kIslandPieces - 1) / kIslandPieces;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // Cells under the map stay out: the map covers them.
      if (std::max({a.x, c.x}) <= kMapMax && std::min({a.x, c.x}) >= kMapMin &&
          std::max({a.z, c.z}) <= kMapMax && std::min({a.z, c.z}) >= kMapMin)
        continue;
      TriangleMesh& m = pieces[std::size_t(i / cellsPerPiece * kIslandPieces + j / cellsPerPiece)];
      for (auto [p0, p1, p2] : {std::tuple{a, b, c}, std::tuple{a, c, d}}) {
        const Vec3 mid = (p0 + p1 + p2) / 3.f;
        m.Add(p0, p1, p2, IslandColor(mid.y, ShoreDistance(mid.x, mid.z)));
      }
    }
  std::vector<engine::MeshPtr> meshes;
  for (TriangleMesh& m : pieces)
    if (engine::MeshPtr mesh = m.Build(); !mesh->indices.empty()) meshes.push_back(mesh);
  return meshes;
}

// A square plane of the sea around the island, in rings of colour (shallow near the shore).
engine::MeshPtr WaterMesh(bool bands) {
  TriangleMesh m;
  const float c = kMapCentre;
  const float rings[] = {kMapCentre - kMapMin + kIslandMargin + 4, 150, 240, 420};
  const engine::Color colors[] = {p::kWaterShallow, p::kWater, p::kWaterDeep};
  for (int r = 0; r < 3; ++r) {
    const float a = r == 0 ? 0 : rings[r], b = rings[r + 1];
    const engine::Color color = bands ? colors[r] : p::kWater;
    if (r == 0) {
      m.AddPolygon({{c - b, kWaterY, c - b}, {c + b, kWaterY, c - b}, {c + b, kWaterY, c + b},
                    {c - b, kWaterY, c + b}},
                   color);
    } else {
      // A square frame from a to b, in four slabs.
      m.AddPolygon({{c - b, kWaterY, c - b}, {c + b, kWaterY, c - b}, {c + b, kWaterY, c - a},
                    {c - b, kWaterY, c - a}}, color);
      m.AddPolygon({{c - b, kWaterY, c + a}, {c + b, kWaterY, c + a}, {c + b, kWaterY, c + b},
                    {c - b, kWaterY, c + b}}, color);
      m.AddPolygon({{c - b, kWaterY, c - a}, {c - a, kWaterY, c - a}, {c - a, kWaterY, c + a},
                    {c - b, kWaterY, c + a}}, color);
      m.AddPolygon({{c + a, kWaterY, c - a}, {c + b, kWaterY, c - a}, {c + b, kWaterY, c + a},
                    {c + a, kWaterY, c + a}}, color);
    }
  }
  return m.Build();
}

std::shared_ptr<engine::ObjectTemplate> MeshTemplate(const std::string& name, engine::MeshPtr mesh,
                         engine::MaterialPtr material, bool shadows) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  t->Add<engine::MeshRenderer>([mesh, material, shadows](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.material = material;
    r.castShadows = shadows;
  });
  return t;
}

}  // namespace

void AddGround(TemplateLibrary& library) {
  // Every ground template is instantiated at the world origin.
  auto map = std::make_shared<engine::ObjectTemplate>("ground.map");
  map->layer = kGroundLayer;
  for (const engine::MeshPtr& piece : MapMeshes())
    map->Child("Piece").Add<engine::MeshRenderer>([piece](engine::MeshRenderer& r) {
      r.mesh = piece;
      r.material = BodyMaterial();
      r.castShadows = false;
    });
  map->Add<engine::BoxCollider>([](engine::BoxCollider& c) {
    c.size = {kMapMax - kMapMin, 1, kMapMax - kMapMin};
    c.center = {kMapCentre, -0.5f, kMapCentre};
  });
  library.Add("ground.map", map);
  auto island = std::make_shared<engine::ObjectTemplate>("ground.island");
  for (const engine::MeshPtr& piece : IslandMeshes())
    island->Child("Piece").Add<engine::MeshRenderer>([piece](engine::MeshRenderer& r) {
      r.mesh = piece;
      r.material = BodyMaterial();
    });
  library.Add("ground.island", island);
  library.Add("water.simple", MeshTemplate("water.simple", WaterMesh(false), BodyMaterial(), false));
  // The rich sea: colour bands under a slightly transparent, lighter sheet a little above.
  auto rich = MeshTemplate("water.rich", WaterMesh(true), BodyMaterial(), false);
  auto sheet = WaterMesh(false);
  auto sheetMaterial = engine::MakeMaterial({0.75f, 0.9f, 1.0f, 0.35f});
  rich->Child("Surface").At({0, 0.06f, 0}).Add<engine::MeshRenderer>(
      [sheet, sheetMaterial](engine::MeshRenderer& r) {
        r.mesh = sheet;
        r.material = sheetMaterial;
        r.castShadows = false;
      });
  library.Add("water.rich", rich);
}

}  // namespace content
