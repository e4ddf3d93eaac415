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

// A pane (or a band of them) is a flat quad just in front of the wall at `at` (a box's edges
// would be a pixel wide at the play distance).
void AddGlass(MeshKit& windows, Vec3 at, Vec2 size, Color glass, float yaw) {
  const float a = glm::radians(yaw);
  windows.Panel(at + Vec3(std::sin(a), 0, std::cos(a)) * kPaneProud, size, glass, yaw);
}

// A pane's sill is one sloping quad from the wall down to its front edge, a pixel or two at the
// play distance, which a top and a front would draw with twice the triangles.
void AddSill(MeshKit& body, const WindowRow& row, Vec3 at, float yaw) {
  constexpr float kSillDrop = 0.04f, kSillDepth = 0.06f;
  const float a = glm::radians(yaw);
  const Vec3 below =
      at + Vec3(0, -row.pane.y / 2 - 0.02f, 0) + Vec3(std::sin(a), 0, std::cos(a)) * 0.015f;
  // The quad faces up; tilting it about x lowers its outer edge.
  const Mat4 tilt = glm::rotate(Mat4(1), std::atan2(kSillDrop, kSillDepth), Vec3(1, 0, 0));
  body.Part(em::Quad(row.pane.x + 0.06f, std::hypot(kSillDrop, kSillDepth), row.sill),
            Placement(below, yaw) * tilt);
}

// A face's panes stand this much closer than their own width or less (a curtain wall): from
// far off they blur into one band.
constexpr float kBandGap = 0.5f;

// The distant form of a part whose near form is `near`, when the design draws one.
MeshPtr Distant(const BuildingKit& kit, const MeshKit& distant, const engine::Mesh& near) {
  if (!kit.distantWalls || distant.empty()) return nullptr;
  auto mesh = distant.Build();
  // One no lighter than the near form (a storey of bare walls) would only split its batch.
  return mesh->indices.size() < near.indices.size() ? mesh : nullptr;
}

void AddMeshes(engine::ObjectTemplate& t, const BuildingKit& kit) {
  if (!kit.body.empty()) {
    auto mesh = kit.body.Build();
    auto distant = Distant(kit, kit.distantBody, *mesh);
    t.Add<engine::MeshRenderer>([mesh, distant](engine::MeshRenderer& r) {
      r.mesh = mesh;
      r.distantMesh = distant;
      r.material = BodyMaterial();
    });
  }
  if (!kit.roof.empty()) {
    auto mesh = kit.roof.Build();
    auto distant = Distant(kit, kit.distantRoof, *mesh);
    auto& roof = t.Child(kRoofChild);
    roof.layer = t.layer;
    roof.Add<engine::MeshRenderer>([mesh, distant](engine::MeshRenderer& r) {
      r.mesh = mesh;
      r.distantMesh = distant;
      r.material = BodyMaterial();
    });
  }
  if (!kit.windows.empty()) {
    auto mesh = kit.windows.Build();
    auto distant = Distant(kit, kit.distantWindows, *mesh);
    auto& windows = t.Child("Windows");
    windows.layer = t.layer;
    windows.Add<engine::MeshRenderer>([mesh, distant](engine::MeshRenderer& r) {
      r.mesh = mesh;
      r.distantMesh = distant;
      r.material = WindowMaterial();
      r.castShadows = false;
    });
  }
}

}  // namespace

void AddWindowRow(BuildingKit& kit, Vec3 walls, const WindowRow& row, Vec3 center) {
  const float hx = walls.x / 2 + 0.005f, hz = walls.z / 2 + 0.005f;
  struct Face {
    int panes;
    float length;
    Vec3 middle, along;
    float yaw;
    bool door;  // the front's middle pane left out for the door
    bool side;  // seen edge-on from far off: always one band there
  };
  const Face faces[] = {
      {row.front, walls.x, {0, 0, hz}, {1, 0, 0}, 0, row.doorGap && row.front % 2 == 1, false},
      {row.front, walls.x, {0, 0, -hz}, {1, 0, 0}, 180, false, false},
      {row.side, walls.z, {hx, 0, 0}, {0, 0, 1}, 90, false, true},
      {row.side, walls.z, {-hx, 0, 0}, {0, 0, 1}, 270, false, true},
  };
  for (const Face& f : faces) {
    if (f.panes == 0) continue;
    const Vec3 middle = center + f.middle + Vec3(0, row.y, 0);
    const float pitch = f.length / float(f.panes);
    const bool band = !f.door && (f.side || pitch - row.pane.x <= kBandGap * row.pane.x);
    if (band)
      AddGlass(kit.distantWindows, middle, {pitch * float(f.panes - 1) + row.pane.x, row.pane.y},
               row.glass, f.yaw);
    for (int i = 0; i < f.panes; ++i) {
      if (f.door && i == f.panes / 2) continue;
      const Vec3 at = middle + f.along * PaneOffset(i, f.panes, f.length);
      AddGlass(kit.windows, at, row.pane, row.glass, f.yaw);
      if (!band) AddGlass(kit.distantWindows, at, row.pane, row.glass, f.yaw);
      if (row.sills) AddSill(kit.body, row, at, f.yaw);
    }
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

float AddFlatRoof(BuildingKit& kit, Vec2 size, Color slab, Color rim, Vec2 center) {
  const Vec3 r = Storey::Roof(size.x, size.y, 0.06f);
  const float top = kStoreyHeight + r.y;
  const float rimHeight = 0.08f, rimWidth = 0.06f, rimTop = top + rimHeight;
  const Vec2 inner{r.x - 2 * rimWidth, r.z - 2 * rimWidth};
  // The slab's edge and the parapet's outside are one face a side where they share a colour;
  // the parapet's top is a ring and its inside four panels looking in (what a slab and four
  // boxes would draw, less the faces they hide in each other).
  auto outside = [&](MeshKit& roof, float from, float to, Color color, unsigned faces) {
    roof.Box({center.x, (from + to) / 2, center.y}, {r.x, to - from, r.z}, color, 0, faces);
  };
  // A top face alone: the box needs a little height to know which way it looks.
  auto topFace = [&](MeshKit& roof, Vec2 at, Vec2 extent, float y, Color color) {
    roof.Box({center.x + at.x, y - 0.005f, center.y + at.y}, {extent.x, 0.01f, extent.y}, color, 0,
             em::kFaceTop);
  };
  auto slabAndRimTops = [&](MeshKit& roof, float slabTop) {
    topFace(roof, {0, 0}, inner, slabTop, slab);
    for (float side : {-1.f, 1.f}) {
      topFace(roof, {0, side * (r.z - rimWidth) / 2}, {r.x, rimWidth}, rimTop, rim);
      topFace(roof, {side * (r.x - rimWidth) / 2, 0}, {rimWidth, inner.y}, rimTop, rim);
    }
  };
  if (slab == rim) {
    outside(kit.roof, kStoreyHeight, rimTop, rim, em::kSideFaces);
  } else {
    outside(kit.roof, kStoreyHeight, top, slab, em::kSideFaces);
    outside(kit.roof, top, rimTop, rim, em::kSideFaces);
  }
  slabAndRimTops(kit.roof, top);
  for (float side : {-1.f, 1.f}) {
    // A panel looks along +z at yaw 0: the -z side's inside looks north.
    const float y = top + rimHeight / 2;
    kit.roof.Panel({center.x, y, center.y + side * inner.y / 2}, {inner.x, rimHeight}, rim,
                   side < 0 ? 0 : 180);
    kit.roof.Panel({center.x + side * inner.x / 2, y, center.y}, {inner.y, rimHeight}, rim,
                   side < 0 ? 90 : 270);
  }
  // From far off the parapet's inside is under a pixel: one block to its top, with the rim's
  // colour around the slab's where they differ.
  if (slab == rim) {
    outside(kit.distantRoof, kStoreyHeight, rimTop, slab, em::kNoBottom);
  } else {
    outside(kit.distantRoof, kStoreyHeight, rimTop, rim, em::kSideFaces);
    slabAndRimTops(kit.distantRoof, rimTop);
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
