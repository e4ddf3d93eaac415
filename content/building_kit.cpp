// Building assembly shared by the house, office and service families.
#include "content/building_kit.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/layers.h"
#include "content/materials.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace content {

namespace {

namespace em = engine::meshes;

constexpr const char* kRoofChild = "Roof";
constexpr float kPaneProud = 0.02f;  // how far the glass stands in front of the wall

// Centres of n panes spread evenly over a wall of the given length.
float PaneOffset(int i, int n, float length) { return -length / 2 + (float(i) + 0.5f) * length / n; }

// A pane is a flat quad just in front of the wall (a box's edges would be a pixel wide at the
// play distance); its sill is one sloping quad from the wall down to its front edge, a pixel
// or two at the play distance, which a top and a front would draw with twice the triangles.
void AddPane(BuildingKit& kit, const WindowRow& row, Vec3 at, float yaw) {
  const float a = glm::radians(yaw);
  const Vec3 outward{std::sin(a), 0, std::cos(a)};
  kit.windows.Panel(at + outward * kPaneProud, row.pane, row.glass, yaw);
  if (row.sills) {
    constexpr float kSillDrop = 0.04f, kSillDepth = 0.06f;
    const Vec3 below = at + Vec3(0, -row.pane.y / 2 - 0.02f, 0) + outward * 0.015f;
    // The quad faces up; tilting it about x lowers its outer edge.
    const Mat4 tilt = glm::rotate(Mat4(1), std::atan2(kSillDrop, kSillDepth), Vec3(1, 0, 0));
    kit.body.Part(em::Quad(row.pane.x + 0.06f, std::hypot(kSillDrop, kSillDepth), row.sill),
                  Placement(below, yaw) * tilt);
  }
}

void AddMeshes(engine::ObjectTemplate& t, const BuildingKit& kit) {
  if (!kit.body.empty()) {
    auto mesh = kit.body.Build();
    auto distant = kit.distantWalls ? kit.distantBody.Build() : nullptr;
    // One no lighter than the body (a storey of bare walls) would only split its batch.
    if (distant && distant->indices.size() >= mesh->indices.size()) distant = nullptr;
    t.Add<engine::MeshRenderer>([mesh, distant](engine::MeshRenderer& r) {
      r.mesh = mesh;
      r.distantMesh = distant;
      r.material = BodyMaterial();
    });
  }
  if (!kit.roof.empty()) {
    auto mesh = kit.roof.Build();
    auto& roof = t.Child(kRoofChild);
    roof.layer = t.layer;
    roof.Add<engine::MeshRenderer>([mesh](engine::MeshRenderer& r) {
      r.mesh = mesh;
      r.material = BodyMaterial();
    });
  }
  if (!kit.windows.empty()) {
    auto mesh = kit.windows.Build();
    auto& windows = t.Child("Windows");
    windows.layer = t.layer;
    windows.Add<engine::MeshRenderer>([mesh](engine::MeshRenderer& r) {
      r.mesh = mesh;
      r.material = WindowMaterial();
      r.castShadows = false;
    });
  }
}

}  // namespace

void AddWindowRow(BuildingKit& kit, Vec3 walls, const WindowRow& row, Vec3 center) {
  const float hx = walls.x / 2, hz = walls.z / 2;
  for (int i = 0; i < row.front; ++i) {
    const float x = PaneOffset(i, row.front, walls.x);
    if (!(row.doorGap && row.front % 2 == 1 && i == row.front / 2))
      AddPane(kit, row, center + Vec3(x, row.y, hz + 0.005f), 0);
    AddPane(kit, row, center + Vec3(x, row.y, -hz - 0.005f), 180);
  }
  for (int i = 0; i < row.side; ++i) {
    const float z = PaneOffset(i, row.side, walls.z);
    AddPane(kit, row, center + Vec3(hx + 0.005f, row.y, z), 90);
    AddPane(kit, row, center + Vec3(-hx - 0.005f, row.y, z), 270);
  }
}

void AddWalls(BuildingKit& kit, const Storey& s, Vec2 size, Color color, Vec2 center) {
  // Standing on the ground or the storey below, under a roof: only the sides show, and on a
  // floor the rim of the top that its narrower roof leaves open (with the roof: a storey on
  // top hides it).
  const Vec3 at{center.x, kStoreyHeight / 2, center.y};
  const Vec3 walls = s.Walls(size.x, size.y);
  for (MeshKit* body : {&kit.body, &kit.distantBody}) body->Box(at, walls, color, 0, em::kSideFaces);
  if (s.upper) kit.roof.Box(at, walls, color, 0, em::kFaceTop);
  kit.distantWalls = true;
}

void AddStoreyPost(BuildingKit& kit, Vec3 center, Vec3 size, Color color, unsigned sides) {
  kit.body.Box(center, size, color, 0, sides);
  kit.roof.Box(center, size, color, 0, em::kFaceTop);
}

float AddFlatRoof(MeshKit& body, Vec2 size, Color slab, Color rim, Vec2 center) {
  const Vec3 r = Storey::Roof(size.x, size.y, 0.06f);
  const float top = kStoreyHeight + r.y;
  body.Box({center.x, kStoreyHeight + r.y / 2, center.y}, r, slab, 0, em::kNoBottom);
  const float rimHeight = 0.08f, rimWidth = 0.06f;
  const float y = top + rimHeight / 2;
  // The parapet rests on the slab; the side pieces butt against the long ones.
  for (float side : {-1.f, 1.f}) {
    body.Box({center.x, y, center.y + side * (r.z - rimWidth) / 2}, {r.x, rimHeight, rimWidth}, rim,
             0, em::kNoBottom);
    body.Box({center.x + side * (r.x - rimWidth) / 2, y, center.y},
             {rimWidth, rimHeight, r.z - 2 * rimWidth}, rim, 0,
             em::kFaceTop | em::kFaceMinusX | em::kFacePlusX);
  }
  return top;
}

void AddDoor(MeshKit& body, float x, float frontZ, Vec2 size, Color color) {
  body.Panel({x, size.y / 2, frontZ + kPaneProud}, size, color);
  // A small canopy over the door.
  body.Box({x, size.y + 0.04f, frontZ + 0.06f}, {size.x + 0.1f, 0.04f, 0.12f},
           {0.95f, 0.95f, 0.92f, 1}, 0, em::kAllFaces & ~em::kFaceMinusZ);
}

TemplatePtr BuildingTemplate(const std::string& name, const BuildingKit& kit, Vec3 colliderSize) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  t->layer = kBuildingLayer;
  AddMeshes(*t, kit);
  t->Add<engine::BoxCollider>([colliderSize](engine::BoxCollider& c) {
    c.size = colliderSize;
    c.center = {0, colliderSize.y / 2, 0};
  });
  return t;
}

TemplatePtr FloorTemplate(const std::string& name, const BuildingKit& kit) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  t->layer = kBuildingLayer;
  AddMeshes(*t, kit);
  return t;
}

void ShowOnlyTopRoof(engine::SceneObject& building) {
  // The building's own storey at height 0, its floors at their storey number.
  engine::SceneObject* top = &building;
  float topHeight = 0;
  for (engine::SceneObject* child : building.children())
    if (child->Find(kRoofChild) && child->localPosition().y > topHeight) {
      top = child;
      topHeight = child->localPosition().y;
    }
  auto show = [top](engine::SceneObject& storey) {
    if (engine::SceneObject* roof = storey.Find(kRoofChild)) roof->SetActive(&storey == top);
  };
  show(building);
  for (engine::SceneObject* child : building.children()) show(*child);
}

void AddBuilding(TemplateLibrary& library, const std::string& name, const Design& design,
                 Vec3 colliderSize, FarLook far) {
  BuildingKit base, floor;
  design(base, Storey{false});
  design(floor, Storey{true});
  if (far == FarLook::kFull) base.distantWalls = floor.distantWalls = false;
  library.Add(name, BuildingTemplate(name, base, colliderSize));
  library.Add(name + ".floor", FloorTemplate(name + ".floor", floor));
}

}  // namespace content
