// Offices: glass and concrete workplaces, small studios (level 0) up to towers and a campus.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/building_kit.h"
#include "content/palette.h"
#include "content/template_families.h"

namespace content {

namespace p = palette;
namespace em = engine::meshes;

namespace {

// A rooftop air-conditioning unit with its fan (too small to show from far off).
void AddRoofUnit(BuildingKit& k, Vec3 at) {
  for (MeshKit* roof : {&k.roof, &k.distantRoof})
    roof->Box(at + Vec3(0, 0.1f, 0), {0.34f, 0.2f, 0.26f}, p::kMetal, 0, em::kNoBottom);
  k.roof.Cylinder(at + Vec3(0, 0.21f, 0), 0.09f, 0.03f, p::kDarkMetal, 8, em::kFaceTop);
}

// Glass panes covering most of a storey, with the wall showing as a frame between them.
WindowRow Curtain(int front, int side, float paneWidth, Color glass) {
  return {.y = 0.52f, .pane = {paneWidth, 0.72f}, .front = front, .side = side,
          .sills = false, .glass = glass};
}

void Block(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.5f, 1.5f};
  AddWalls(k, s, size, p::kConcrete);
  const Vec3 walls = s.Walls(size.x, size.y);
  AddWindowRow(k, walls, Curtain(4, 4, 0.3f, p::kOfficeGlass));
  // A concrete band at the top of every storey: floors stack into a striped block.
  k.body.Box({0, 0.95f, 0}, {walls.x + 0.03f, 0.1f, walls.z + 0.03f}, p::kWhite, 0, em::kSideFaces);
  const float top = AddFlatRoof(k, size, p::kDarkConcrete, p::kWhite);
  AddRoofUnit(k, {0.3f, top, -0.25f});
  AddRoofUnit(k, {-0.3f, top, 0.2f});
  if (!s.upper) AddDoor(k.body, 0, walls.z / 2 + 0.02f, {0.32f, 0.5f}, p::kDarkGlass);
}

void Studio(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.3f, 1.2f};
  AddWalls(k, s, size, p::kWood);
  const Vec3 walls = s.Walls(size.x, size.y);
  AddWindowRow(k, walls, Curtain(2, 2, 0.52f, p::kOfficeGlass));
  // A sawtooth roof of two teal ridges along x, like a converted workshop.
  for (float z : {-0.3f, 0.3f}) {
    const Vec3 r{0.6f + kRoofOverhang, 0.4f, size.x + 2 * kRoofOverhang};
    k.roof.Prism({0, 1.2f, z}, r, p::kRoofTeal, 90, false);
  }
  if (!s.upper) AddDoor(k.body, 0.42f, walls.z / 2 + 0.02f, {0.24f, 0.5f}, p::kDarkMetal);
}

void Tower(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.25f, 1.25f};
  AddWalls(k, s, size, p::kDarkConcrete);
  const Vec3 walls = s.Walls(size.x, size.y);
  AddWindowRow(k, walls, {.y = 0.5f, .pane = {0.34f, 0.84f}, .front = 3, .side = 3,
                          .sills = false, .glass = p::kDarkGlass});
  // Light corner piers run the whole height of a stacked tower.
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      AddStoreyPost(k, {x * walls.x / 2, 0.5f, z * walls.z / 2}, {0.1f, 1, 0.1f}, p::kConcrete,
                    (x < 0 ? em::kFaceMinusX : em::kFacePlusX) |
                        (z < 0 ? em::kFaceMinusZ : em::kFacePlusZ));
  const float top = AddFlatRoof(k, size, p::kConcrete, p::kConcrete);
  for (MeshKit* roof : {&k.roof, &k.distantRoof})
    roof->Box({0, top + 0.12f, 0}, {0.5f, 0.24f, 0.5f}, p::kMetal, 0, em::kNoBottom);
  // The mast and its light are a few pixels across: the fewest sides that still read round
  // (from far off, under one).
  k.roof.Cylinder({0, top + 0.35f, 0}, 0.025f, 0.4f, p::kTrim, 4, 0);
  k.roof.Ball({0, top + 0.57f, 0}, 0.04f, p::kCrossRed, Vec3(1), 2, 4);
}

void GlassRotunda(BuildingKit& k, const Storey& s) {
  const float radius = 0.78f + s.grow();
  // The storey is all glass, held by white rings top and bottom.
  k.windows.Cylinder({0, 0.5f, 0}, radius, 1, p::kGreenGlass, 10, 0);
  k.body.Cylinder({0, 0.04f, 0}, radius + 0.02f, 0.08f, p::kWhite, 10, 0);
  k.body.Cylinder({0, 0.95f, 0}, radius + 0.02f, 0.1f, p::kWhite, 10, em::kFaceTop);
  // Thin mullions between the glass faces.
  for (int i = 0; i < 10; ++i) {
    const float a = glm::two_pi<float>() * float(i) / 10;
    k.body.Box({std::sin(a) * radius, 0.5f, std::cos(a) * radius}, {0.04f, 1, 0.04f}, p::kWhite,
               glm::degrees(a), em::kSideFaces);
  }
  // The roof disc and its plant room.
  k.roof.Cylinder({0, 1.05f, 0}, 0.78f + kRoofOverhang, 0.1f, p::kConcrete, 10, em::kFaceTop);
  k.roof.Cylinder({0, 1.18f, 0}, 0.3f, 0.16f, p::kWhite, 10, em::kFaceTop);
}

void Campus(BuildingKit& k, const Storey& s) {
  // Two wings in an L, a glass link between them, and a lawn in the crook.
  const Vec2 backWing{3.2f, 1.2f}, backAt{0, -0.85f};
  const Vec2 sideWing{1.2f, 1.8f}, sideAt{-1.0f, 0.65f};
  for (auto [size, at] : {std::pair{backWing, backAt}, std::pair{sideWing, sideAt}}) {
    AddWalls(k, s, size, p::kWhite, at);
    const Vec3 walls = s.Walls(size.x, size.y);
    const int front = int(size.x / 0.4f), side = int(size.y / 0.4f);
    AddWindowRow(k, walls, Curtain(front, side, 0.26f, p::kOfficeGlass), {at.x, 0, at.y});
    k.body.Box({at.x, 0.95f, at.y}, {walls.x + 0.03f, 0.1f, walls.z + 0.03f}, p::kConcrete, 0,
               em::kSideFaces);
    AddFlatRoof(k, size, p::kRoofTeal, p::kConcrete, at);
  }
  AddRoofUnit(k, {0.9f, 1.06f, -0.85f});
  AddRoofUnit(k, {-1.0f, 1.06f, 0.9f});
  if (!s.upper) {
    k.body.Box({0.65f, 0.03f, 0.75f}, {1.9f, 0.06f, 1.6f}, p::kLawn, 0, em::kNoBottom);
    k.body.Box({0.1f, 0.035f, 0.9f}, {0.3f, 0.07f, 1.3f}, p::kPath, 0, em::kNoBottom);
    for (Vec3 at : {Vec3(0.9f, 0, 1.0f), Vec3(1.3f, 0, 0.3f)}) {
      k.body.Cylinder(at + Vec3(0, 0.2f, 0), 0.05f, 0.4f, p::kTrunk, 6, 0);
      k.body.Ball(at + Vec3(0, 0.55f, 0), 0.28f, p::kLeaf, Vec3(1), 4, 7);  // as the map's trees
    }
    AddDoor(k.body, sideAt.x, sideAt.y + sideWing.y / 2 + 0.02f, {0.4f, 0.55f}, p::kDarkGlass);
  }
}

}  // namespace

void AddOffices(TemplateLibrary& library) {
  AddBuilding(library, "office.block", Block, {1.5f, 1.3f, 1.5f}, FarLook::kWalls);
  AddBuilding(library, "office.studio", Studio, {1.3f, 1.4f, 1.2f}, FarLook::kWalls);
  AddBuilding(library, "office.tower", Tower, {1.25f, 1.4f, 1.25f}, FarLook::kWalls);
  AddBuilding(library, "office.glass", GlassRotunda, {1.6f, 1.26f, 1.6f});
  AddBuilding(library, "office.campus", Campus, {3.2f, 1.3f, 3.3f});
}

}  // namespace content
