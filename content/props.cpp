// Props on a cell (trees, pines, rocks, bushes, a burnt ruin, flowers) and the larger
// decorations scattered around the map.
#include <glm/gtc/matrix_transform.hpp>

#include "content/layers.h"
#include "content/materials.h"
#include "content/mesh_kit.h"
#include "content/palette.h"
#include "content/template_families.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace content {

namespace p = palette;
namespace em = engine::meshes;

namespace {

// far: the shape drawn beyond the detail distance, with fewer sides (a crown is a few pixels
// across there, the trunk one or two).
void RoundTree(MeshKit& k, Vec3 at, float size, Color leaf, bool far) {
  const int trunkSides = far ? 3 : 6, rings = far ? 3 : 4, segments = far ? 5 : 7;
  // The trunk stands on the ground with its top in the crown: no caps.
  k.Cylinder(at + Vec3(0, 0.3f * size, 0), 0.07f * size, 0.6f * size, p::kTrunk, trunkSides, 0);
  k.Ball(at + Vec3(0, 0.78f * size, 0), 0.38f * size, leaf, Vec3(1), rings, segments);
  k.Ball(at + Vec3(0.1f * size, 1.05f * size, -0.05f * size), 0.26f * size, p::kLeafLight,
         Vec3(1), rings, segments);
}

void Pine(MeshKit& k, Vec3 at, float size, bool far) {
  k.Cylinder(at + Vec3(0, 0.15f * size, 0), 0.06f * size, 0.3f * size, p::kTrunk, far ? 3 : 6, 0);
  // The tiers' bases are lower than the camera ever goes: only their slopes show.
  for (int i = 0; i < 3; ++i) {
    const float r = (0.42f - 0.1f * float(i)) * size, h = 0.5f * size;
    k.Cone(at + Vec3(0, (0.45f + 0.3f * float(i)) * size, 0), r, h, p::kPine, far ? 5 : 8, 0);
  }
}

void Boulder(MeshKit& k, Vec3 at, float size, float yaw) {
  k.Part(engine::meshes::Sphere(size, 3, 6, p::kRock),
         Placement(at + Vec3(0, size * 0.45f, 0), yaw, {1.2f, 0.75f, 1}));
  k.Part(engine::meshes::Sphere(size * 0.5f, 3, 5, p::kRockDark),
         Placement(at + Vec3(size * 0.9f, size * 0.2f, size * 0.3f), yaw + 40, {1, 0.7f, 1}));
}

MeshPtr TreesMesh(bool far) {
  MeshKit k;
  RoundTree(k, {-0.45f, 0, -0.35f}, 1.15f, p::kLeaf, far);
  RoundTree(k, {0.45f, 0, -0.15f}, 0.9f, p::kLeaf, far);
  RoundTree(k, {-0.05f, 0, 0.5f}, 1.0f, p::kBush, far);
  return k.Build();
}

MeshPtr PinesMesh(bool far) {
  MeshKit k;
  Pine(k, {-0.4f, 0, -0.4f}, 1.3f, far);
  Pine(k, {0.45f, 0, -0.1f}, 1.05f, far);
  Pine(k, {-0.1f, 0, 0.5f}, 1.15f, far);
  return k.Build();
}

MeshPtr RocksMesh() {
  MeshKit k;
  Boulder(k, {-0.3f, 0, -0.2f}, 0.38f, 20);
  Boulder(k, {0.35f, 0, 0.35f}, 0.26f, 140);
  return k.Build();
}

MeshPtr BushesMesh(bool far) {
  MeshKit k;
  const Vec3 spots[] = {{-0.5f, 0, -0.4f}, {0.2f, 0, -0.5f}, {0.5f, 0, 0.2f},
                        {-0.3f, 0, 0.4f}, {0.05f, 0, 0.05f}};
  for (int i = 0; i < 5; ++i) {
    const float r = 0.2f + 0.04f * float(i % 3);
    k.Ball(spots[i] + Vec3(0, r * 0.6f, 0), r, i % 2 ? p::kBush : p::kLeaf, {1.2f, 0.8f, 1.2f},
           far ? 3 : 4, far ? 6 : 7);
  }
  return k.Build();
}

MeshPtr DebrisMesh() {
  MeshKit k;
  k.Box({0, 0.03f, 0}, {1.7f, 0.06f, 1.6f}, p::kAsh, 0, em::kNoBottom);  // scorched slab
  // Heaps of charred rubble.
  k.Ball({-0.3f, 0.1f, -0.2f}, 0.45f, p::kCharcoal, {1.3f, 0.45f, 1}, 3, 7);
  k.Ball({0.4f, 0.08f, 0.3f}, 0.35f, p::kAsh, {1.2f, 0.45f, 1}, 3, 6);
  // Stumps of wall and fallen beams.
  k.Box({-0.7f, 0.3f, -0.4f}, {0.12f, 0.6f, 0.6f}, p::kAsh);
  k.Box({0.2f, 0.22f, -0.65f}, {0.7f, 0.44f, 0.12f}, p::kCharcoal);
  const auto beam = engine::meshes::Box({0.09f, 0.09f, 1.2f}, p::kCharredWood);
  k.Part(beam, Placement({0.1f, 0.3f, 0}, 35) *
                   glm::rotate(Mat4(1), glm::radians(18.f), Vec3(1, 0, 0)));
  k.Part(beam, Placement({-0.2f, 0.2f, 0.35f}, 100) *
                   glm::rotate(Mat4(1), glm::radians(-10.f), Vec3(1, 0, 0)));
  k.Part(beam, Placement({0.5f, 0.35f, -0.2f}, 170) *
                   glm::rotate(Mat4(1), glm::radians(30.f), Vec3(0, 0, 1)));
  for (Vec3 at : {Vec3(0.6f, 0.06f, 0.6f), Vec3(-0.5f, 0.06f, 0.55f), Vec3(0.0f, 0.06f, -0.3f)})
    k.Box(at + Vec3(0, 0.04f, 0), {0.16f, 0.08f, 0.12f}, p::kDarkConcrete, at.x * 90);
  return k.Build();
}

MeshPtr FlowersMesh() {
  MeshKit k;
  k.Box({0, 0.06f, 0}, {1.5f, 0.12f, 1.1f}, p::kStone, 0, em::kNoBottom);  // the bed's border
  k.Box({0, 0.125f, 0}, {1.38f, 0.01f, 0.98f}, p::kSoil);
  const Color blooms[] = {Color::Rgb8(236, 84, 120), Color::Rgb8(250, 210, 70),
                          Color::Rgb8(160, 110, 230), Color::Rgb8(250, 250, 250),
                          Color::Rgb8(246, 130, 60)};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col) {
      const Vec3 at{-0.55f + 0.22f * float(col) + 0.05f * float(row % 2), 0.13f,
                    -0.33f + 0.22f * float(row)};
      // Stem and bloom are a few pixels at the play distance: four sides, a double pyramid.
      k.Box(at + Vec3(0, 0.06f, 0), {0.03f, 0.12f, 0.03f}, p::kLeaf, 0, em::kSideFaces);
      k.Ball(at + Vec3(0, 0.14f, 0), 0.06f, blooms[(row * 2 + col) % 5], Vec3(1), 2, 4);
    }
  return k.Build();
}

// distant: drawn beyond the detail distance, when given.
TemplatePtr PropTemplate(const std::string& name, MeshPtr mesh, bool collider, float scale,
                         MeshPtr distant = nullptr) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  t->layer = kPropLayer;
  t->scale = Vec3(scale);
  t->Add<engine::MeshRenderer>([mesh, distant](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.distantMesh = distant;
    r.material = BodyMaterial();
  });
  if (collider) {
    const Vec3 lo = mesh->boundsMin, hi = mesh->boundsMax;
    t->Add<engine::BoxCollider>([lo, hi](engine::BoxCollider& c) {
      c.size = hi - lo;
      c.center = (lo + hi) * 0.5f;
    });
  }
  return t;
}

}  // namespace

void AddProps(TemplateLibrary& library) {
  const auto trees = TreesMesh(false), pines = PinesMesh(false), rocks = RocksMesh();
  const auto farTrees = TreesMesh(true), farPines = PinesMesh(true);
  library.Add("prop.tree", PropTemplate("prop.tree", trees, true, 1, farTrees));
  library.Add("prop.pine", PropTemplate("prop.pine", pines, true, 1, farPines));
  library.Add("prop.rock", PropTemplate("prop.rock", rocks, true, 1));
  library.Add("prop.bush",
              PropTemplate("prop.bush", BushesMesh(false), true, 1, BushesMesh(true)));
  library.Add("prop.debris", PropTemplate("prop.debris", DebrisMesh(), true, 1));
  library.Add("prop.flowers", PropTemplate("prop.flowers", FlowersMesh(), true, 1));
  // Decorations outside the map: the same shapes, larger, nothing to pick or hit.
  library.Add("decor.tree", PropTemplate("decor.tree", trees, false, 1.7f, farTrees));
  library.Add("decor.pine", PropTemplate("decor.pine", pines, false, 1.8f, farPines));
  library.Add("decor.rock", PropTemplate("decor.rock", rocks, false, 1.6f));
}

}  // namespace content
