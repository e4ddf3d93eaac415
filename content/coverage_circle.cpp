// The coverage circle of a public service: a faint disc with a bright rim lying on the
// ground, diameter 1 world unit at scale 1 (the input scales it to the service's reach).
#include <cmath>

#include "content/template_families.h"
#include "content/triangle_mesh.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

constexpr int kSegments = 96;
constexpr float kRimWidth = 0.012f;  // of the diameter: a thin line at the reach of a service
constexpr float kHeight = 0.12f;     // above roads and markers (world units at scale 1 x 24)

engine::MeshPtr Disc(float inner, float outer, engine::Color color) {
  TriangleMesh m;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2 * float(M_PI) * float(i) / kSegments;
    const float a1 = 2 * float(M_PI) * float(i + 1) / kSegments;
    const engine::Vec3 o0{std::sin(a0) * outer, 0, std::cos(a0) * outer};
    const engine::Vec3 o1{std::sin(a1) * outer, 0, std::cos(a1) * outer};
    if (inner <= 0) {
      m.Add({0, 0, 0}, o0, o1, color);
      continue;
    }
    const engine::Vec3 i0{std::sin(a0) * inner, 0, std::cos(a0) * inner};
    const engine::Vec3 i1{std::sin(a1) * inner, 0, std::cos(a1) * inner};
    m.AddPolygon({i0, o0, o1, i1}, color);
  }
  return m.Build();
}

void AddLayer(engine::ObjectTemplate& t, const char* name, engine::MeshPtr mesh,
              engine::Color color) {
  const engine::MaterialPtr material = engine::MakeMaterial(color, color);
  t.Child(name).Add<engine::MeshRenderer>([mesh, material](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.material = material;
    r.castShadows = false;
  });
}

}  // namespace

void AddCoverageCircle(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("coverage.circle");
  t->position = {0, kHeight, 0};
  AddLayer(*t, "Fill", Disc(0, 0.5f, {1, 1, 1, 1}), {0.35f, 0.7f, 1, 0.18f});
  AddLayer(*t, "Rim", Disc(0.5f - kRimWidth, 0.5f, {1, 1, 1, 1}), {0.55f, 0.85f, 1, 0.9f});
  library.Add("coverage.circle", t);
}

}  // namespace content
