// Placement feedback: a tinted cell square and a direction arrow, each with its own colour.
#include "content/layers.h"
#include "content/template_families.h"
#include "content/tint.h"
#include "content/triangle_mesh.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

constexpr float kMarkerY = 0.09f;  // above roads and pavements, below everything else

engine::MeshPtr CellMesh() {
  TriangleMesh m;
  const float h = 0.95f;
  const float y = kMarkerY;
  m.AddPolygon({{-h, y, -h}, {h, y, -h}, {h, y, h}, {-h, y, h}}, {1, 1, 1, 1});
  return m.Build();
}

// A chevron-headed arrow pointing +z, lying flat.
engine::MeshPtr ArrowMesh() {
  TriangleMesh m;
  const float y = kMarkerY;
  m.AddPolygon({{-0.22f, y, -0.8f}, {0.22f, y, -0.8f}, {0.22f, y, 0.1f}, {-0.22f, y, 0.1f}},
               {1, 1, 1, 1});
  m.Add({-0.6f, y, 0.1f}, {0.6f, y, 0.1f}, {0, y, 0.85f}, {1, 1, 1, 1});
  return m.Build();
}

TemplatePtr MarkerTemplate(const std::string& name, engine::MeshPtr mesh) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  // Shared by the template; each instance's Tint swaps in a copy.
  const engine::MaterialPtr material = engine::MakeMaterial(kPlaceOk);
  t->Add<engine::MeshRenderer>([mesh, material](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.material = material;
    r.castShadows = false;
  });
  t->Add<Tint>();
  return t;
}

}  // namespace

void AddPlacementMarkers(TemplateLibrary& library) {
  library.Add("placement.cell", MarkerTemplate("placement.cell", CellMesh()));
  library.Add("placement.arrow", MarkerTemplate("placement.arrow", ArrowMesh()));
}

}  // namespace content
