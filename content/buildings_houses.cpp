// Houses: small pitched-roof homes (level 0) and denser town homes (level 1).
#include "content/building_kit.h"
#include "content/palette.h"
#include "content/template_families.h"

namespace content {

namespace p = palette;
namespace em = engine::meshes;

namespace {

// A gable roof over base walls of `size`; ridgeAlongX turns the ridge from z to x.
void AddGableRoof(MeshKit& body, Vec2 size, float height, Color color, bool ridgeAlongX,
                  Vec2 center = Vec2(0)) {
  // Storey::Roof is asked without a storey object, so the roof's size follows from the base
  // footprint and not from the floor being built.
  const Vec3 r = Storey::Roof(size.x, size.y, height);
  const Vec3 at{center.x, kStoreyHeight + height / 2, center.y};
  // The unturned prism has its ridge along z. For a ridge along x, width and depth are swapped
  // first and the 90 degree turn swaps them back, so the roof covers the same rectangle. One
  // without the other would lay it crosswise on a footprint that isn't square.
  if (ridgeAlongX)
    body.Prism(at, {r.z, r.y, r.x}, color, 90, false);
  else
    body.Prism(at, r, color, 0, false);
}

// `at` is the middle of the 0.5 shaft, not its foot. Cottage passes y = 1.4, so the shaft runs
// from 1.15, inside the roof, to 1.65, just above the ridge. Too high an `at` would lift the
// undrawn bottom out of the slope.
void AddChimney(MeshKit& body, Vec3 at, Color color) {
  body.Box(at, {0.14f, 0.5f, 0.14f}, color, 0, em::kSideFaces);  // capped, foot in the roof
  // The cap spans 0.24 to 0.28 above `at`, so it overlaps the shaft's end at 0.25 and closes the
  // top that the shaft doesn't draw.
  body.Box(at + Vec3(0, 0.26f, 0), {0.18f, 0.04f, 0.18f}, p::kDarkConcrete, 0, em::kNoBottom);
}

// A corner post or pilaster half inside the walls: only its two outer sides show (x, z: the
// corner's signs).
unsigned OutwardFaces(float x, float z) {
  // For x = -1, z = 1 this gives the minus-x and plus-z faces.
  return (x < 0 ? em::kFaceMinusX : em::kFacePlusX) | (z < 0 ? em::kFaceMinusZ : em::kFacePlusZ);
}

// A darker footing under the base walls reads as the ground line from far away.
void AddFooting(BuildingKit& k, const Storey& s, Vec2 size, Color color) {
  // Only the ground floor meets the ground. The footing stands 0.02 beyond `size` on each side, so
  // it shows past walls of that size.
  if (!s.upper)
    for (MeshKit* body : {&k.body, &k.distantBody})
      body->Box({0, 0.04f, 0}, {size.x + 0.04f, 0.08f, size.y + 0.04f}, color, 0, em::kNoBottom);
}

void Cottage(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.3f, 1.1f};
  AddFooting(k, s, size, p::kStone);
  AddWalls(k, s, size, p::kCream);
  AddGableRoof(k.roof, size, 0.6f, p::kRoofRed, true);
  AddChimney(k.roof, {0.38f, 1.4f, -0.2f}, p::kBrick);
  const Vec3 walls = s.Walls(size.x, size.y);
  // The door gap and the door below hang on the same condition, !s.upper; change them together, or
  // a floor gets a gap without a door.
  AddWindowRow(k, walls, {.front = 3, .side = 1, .doorGap = !s.upper, .glass = p::kHouseWindow});
  if (!s.upper) AddDoor(k.body, 0, walls.z / 2, {0.24f, 0.5f}, p::kDoor);
}

void Bungalow(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.6f, 1.15f};
  AddFooting(k, s, size, p::kStone);
  AddWalls(k, s, size, p::kSkyBlueWall);
  AddGableRoof(k.roof, size, 0.42f, p::kRoofSlate, true);
  const Vec3 walls = s.Walls(size.x, size.y);
  AddWindowRow(k, walls,
               {.y = 0.5f, .pane = {0.3f, 0.28f}, .front = 3, .side = 1, .doorGap = !s.upper,
                .glass = p::kHouseWindow});
  // Door and deck belong to the ground floor only. The deck rests on the ground and against the
  // wall, so its bottom and back faces are left out.
  if (!s.upper) {
    AddDoor(k.body, 0, walls.z / 2, {0.26f, 0.52f}, p::kTrim);
    // A low wooden deck along the front.
    k.body.Box({0, 0.05f, walls.z / 2 + 0.12f}, {1.2f, 0.1f, 0.24f}, p::kWood, 0,
               em::kNoBottom & ~em::kFaceMinusZ);
  }
}

// The ridge runs along z here, so a gable faces the front, above the door.
void Farmhouse(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.35f, 1.35f};
  AddFooting(k, s, size, p::kDarkConcrete);
  AddWalls(k, s, size, p::kWhite);
  const Vec3 walls = s.Walls(size.x, size.y);
  // Dark timber posts at the corners and a beam around the middle.
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      AddStoreyPost(k, {x * walls.x / 2, 0.5f, z * walls.z / 2}, {0.08f, 1, 0.08f}, p::kWood,
                    OutwardFaces(x, z));
  // The beam spans 0.89 to 0.95, near the top of the storey. It stands 0.01 out from each wall so
  // the surfaces don't coincide and flicker, and the posts, 0.04 out, still show in front of it.
  k.body.Box({0, 0.92f, 0}, {walls.x + 0.02f, 0.06f, walls.z + 0.02f}, p::kWood, 0, em::kSideFaces);
  AddGableRoof(k.roof, size, 0.66f, p::kRoofBrown, false);
  AddChimney(k.roof, {-0.35f, 1.45f, 0.3f}, p::kStone);
  AddWindowRow(k, walls,
               {.front = 3, .side = 2, .doorGap = !s.upper, .glass = p::kHouseWindow,
                .sill = p::kWood});
  if (!s.upper) AddDoor(k.body, 0, walls.z / 2, {0.26f, 0.5f}, p::kRoofBrown);
}

void Townhouse(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.15f, 1.5f};
  AddFooting(k, s, size, p::kDarkConcrete);
  AddWalls(k, s, size, p::kBrick);
  const Vec3 walls = s.Walls(size.x, size.y);
  // Spans 0.92 to 1.0, ending level with the top of the storey. It is drawn for upper floors too,
  // so each floor of a stack gets its own line.
  k.body.Box({0, 0.96f, 0}, {walls.x + 0.02f, 0.08f, walls.z + 0.02f}, p::kTrim, 0,
             em::kSideFaces);  // cornice
  AddGableRoof(k.roof, size, 0.7f, p::kRoofSlate, false);
  AddWindowRow(k, walls,
               {.y = 0.56f, .pane = {0.2f, 0.36f}, .front = 3, .side = 3, .doorGap = !s.upper,
                .glass = p::kHouseWindow});
  if (!s.upper) AddDoor(k.body, 0, walls.z / 2, {0.24f, 0.56f}, p::kRoofTeal);
}

// Three joined homes, each with its own wall colour, gable and door, so the walls are built here
// unit by unit instead of through AddWalls.
void Terrace(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.74f, 1.1f};
  const Color walls3[] = {p::kOchre, p::kCream, p::kSageWall};
  const float unit = size.x / 3;
  AddFooting(k, s, size, p::kDarkConcrete);
  for (int i = 0; i < 3; ++i) {
    const float x = (float(i) - 1) * unit;
    // The end units take the floor's extra width so the row's outer walls line up.
    const float grow = (i == 1) ? 0 : s.grow();
    // Shifting by half the growth keeps the inner edge on the seam. With grow = 0.02 the left unit
    // is 0.6 wide around -0.59, so it still ends at -0.29, where the middle one begins.
    const float cx = x + (i == 0 ? -grow / 2 : i == 2 ? grow / 2 : 0);
    // Units touch: only the row's two ends show their side walls.
    const unsigned ends = (i == 0 ? unsigned(em::kFaceMinusX) : 0u) |
                          (i == 2 ? unsigned(em::kFacePlusX) : 0u);
    k.body.Box({cx, 0.5f, 0}, {unit + grow, 1, size.y + 2 * s.grow()}, walls3[i], 0,
               em::kFaceMinusZ | em::kFacePlusZ | ends);
    // The overhang follows the same pattern: only the end roofs widen, outwards by one overhang,
    // and their centres move by half of it. The roofs meet at the seams without overlapping.
    const float roofWidth = unit + (i == 1 ? 0 : kRoofOverhang);
    const float roofX = x + (i == 0 ? -kRoofOverhang / 2 : i == 2 ? kRoofOverhang / 2 : 0);
    k.roof.Prism({roofX, 1.25f, 0}, {roofWidth, 0.5f, size.y + 2 * kRoofOverhang},
                 i == 1 ? p::kRoofRed : p::kRoofBrown, 0, false);
    // The width leaves out the growth, so window spacing is the same in all three units; the depth
    // includes it, so the panes sit on the real front wall.
    const Vec3 w{unit, 1, size.y + 2 * s.grow()};
    // On the ground floor the single window moves right by 0.2 of a unit and the door below goes
    // left by 0.25, so they share the front without a door gap.
    AddWindowRow(k, w, {.front = s.upper ? 2 : 1, .side = 0, .glass = p::kHouseWindow},
                 {x + (s.upper ? 0 : unit * 0.2f), 0, 0});
    if (!s.upper) AddDoor(k.body, x - unit * 0.25f, w.z / 2, {0.18f, 0.46f}, p::kDoor);
  }
}

void Apartments(BuildingKit& k, const Storey& s) {
  const Vec2 size{3.2f, 3.0f};
  AddFooting(k, s, size, p::kDarkConcrete);
  AddWalls(k, s, size, Color::Rgb8(232, 196, 168));
  const Vec3 walls = s.Walls(size.x, size.y);
  // Corner pilasters keep the block from reading as a plain box.
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      AddStoreyPost(k, {x * (walls.x / 2 - 0.06f), 0.5f, z * (walls.z / 2 - 0.06f)},
                    {0.18f, 1, 0.18f}, p::kTrim, OutwardFaces(x, z));
  // The returned height is the roof's surface. The stairs and the tank are placed half their own
  // height above it, so they stand on it.
  const float roofTop = AddFlatRoof(k, size, p::kConcrete, p::kTrim);
  k.roof.Box({0.7f, roofTop + 0.18f, -0.6f}, {0.6f, 0.36f, 0.5f}, p::kConcrete, 0,
             em::kNoBottom);  // stairs
  k.roof.Cylinder({-0.9f, roofTop + 0.2f, 0.5f}, 0.22f, 0.4f, p::kMetal, 10,
                  em::kFaceTop);  // water tank
  AddWindowRow(k, walls,
               {.y = 0.56f, .pane = {0.28f, 0.36f}, .front = 7, .side = 6, .doorGap = !s.upper,
                .glass = p::kHouseWindow});
  // Balconies in front of every other pane.
  for (int i : {0, 2, 4, 6})
    if (s.upper || i != 3) {
      // Centre of pane i when the wall is cut into 7 equal parts; the 7 must match .front above.
      // Pane 3 would be at x = 0, where the door is.
      const float x = -walls.x / 2 + (float(i) + 0.5f) * walls.x / 7;
      k.body.Box({x, 0.34f, walls.z / 2 + 0.1f}, {0.4f, 0.05f, 0.2f}, p::kTrim, 0,
                 em::kAllFaces & ~em::kFaceMinusZ);
      // The railing starts at 0.36, just under the slab's top at 0.365, so no gap shows between
      // them.
      k.body.Box({x, 0.44f, walls.z / 2 + 0.19f}, {0.4f, 0.16f, 0.03f}, p::kDarkMetal, 0,
                 em::kNoBottom);
    }
  if (!s.upper) AddDoor(k.body, 0, walls.z / 2, {0.36f, 0.56f}, p::kDarkGlass);
}

}  // namespace

// The y of each pitched house is 1 for the storey plus its roof height, as 1 + 0.42 = 1.42 for the
// bungalow. A change to a footprint or roof above needs the same change here to keep them matched.
void AddHouses(TemplateLibrary& library) {
  AddBuilding(library, "house.cottage", Cottage, {1.3f, 1.6f, 1.1f}, FarLook::kWalls);
  AddBuilding(library, "house.bungalow", Bungalow, {1.6f, 1.42f, 1.15f}, FarLook::kWalls);
  AddBuilding(library, "house.farmhouse", Farmhouse, {1.35f, 1.66f, 1.35f});
  AddBuilding(library, "house.townhouse", Townhouse, {1.15f, 1.7f, 1.5f}, FarLook::kWalls);
  AddBuilding(library, "house.terrace", Terrace, {1.74f, 1.5f, 1.1f});
  AddBuilding(library, "house.apartments", Apartments, {3.2f, 1.3f, 3.0f});
}

}  // namespace content
