// A service vehicle's route ahead: a small flat dot on the road, tinted per service.
#include <cmath>

#include "content/template_families.h"
#include "content/tint.h"
#include "content/triangle_mesh.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace {

constexpr int kSegments = 10;
constexpr float kRadius = 0.2f;  // world units: readable from the default camera, under a car
constexpr float kHeight = 0.1f;   // above the road surface and its markings

engine::MeshPtr DotMesh() {
  TriangleMesh m;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2 * float(M_PI) * float(i) / kSegments;
    const float a1 = 2 * float(M_PI) * float(i + 1) / kSegments;
    m.Add({0, kHeight, 0}, {std::sin(a0) * kRadius, kHeight, std::cos(a0) * kRadius},
          {std::sin(a1) * kRadius, kHeight, std::cos(a1) * kRadius}, {1, 1, 1, 1});
  }
  return m.Build();
}

}  // namespace

void AddRouteDot(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("route.dot");
  const engine::MeshPtr mesh = DotMesh();
  const engine::MaterialPtr material = engine::MakeMaterial({1, 1, 1, 1});
  t->Add<engine::MeshRenderer>([mesh, material](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.material = material;
    r.castShadows = false;
  });
  t->Add<Tint>();
  library.Add("route.dot", t);
}

}  // namespace content
