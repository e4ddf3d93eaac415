// Service buildings: power, water, fire, police, hospitals, park, garbage depot, parliament.
// Their floors are never stacked by the game; each gets a plain storey matching its base.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/building_kit.h"
#include "content/palette.h"
#include "content/template_families.h"

namespace content {

namespace p = palette;

namespace {

// Walls, a row of windows and a flat roof: the floor of every service building, and the core
// of several bases.
void PlainStorey(BuildingKit& k, const Storey& s, Vec2 size, Color wall, Color glass,
                 Vec2 at = Vec2(0), Color roof = p::kDarkConcrete) {
  // `at` is a ground position: its y is the world's z, which is why it becomes {at.x, 0, at.y} for
  // the windows.
  AddWalls(k, s, size, wall, at);
  const Vec3 walls = s.Walls(size.x, size.y);
  // One pane per full 0.45 of wall, and at least one on a shorter wall: 3.0 gives 6, 1.3 gives 2.
  // The count comes from `size`, not from the storey's walls, so the floors of a building have
  // equal numbers of panes.
  AddWindowRow(k, walls,
               {.front = std::max(1, int(size.x / 0.45f)), .side = std::max(1, int(size.y / 0.45f)),
                .glass = glass},
               {at.x, 0, at.y});
  AddFlatRoof(k, size, roof, p::kTrim, at);
}

// A plus sign on a wall facing +z (at its centre) or lying flat on a roof (flat = true).
void AddCross(MeshKit& body, Vec3 at, float size, Color color, bool flat) {
  // Each bar is a third as wide as it is long, so a size of 0.3 gives two bars of 0.3 by 0.1.
  const float t = size / 3;
  if (flat) {
    // `at` is the middle of the 0.03 thickness, so callers must lift the cross off the surface by
    // more than half of that, or it sinks in.
    body.Box(at, {size, 0.03f, t}, color);
    body.Box(at, {t, 0.03f, size}, color);
  } else {
    body.Box(at, {size, t, 0.03f}, color);
    body.Box(at, {t, size, 0.03f}, color);
  }
}

// A roller door with horizontal slats, on the +z wall plane at z.
void AddGarageDoor(MeshKit& body, float x, float z, Vec2 size) {
  // The panel reaches from 0.01 behind the wall plane to 0.03 in front of it. The slats start at
  // 0.03, so they lie on the panel's face.
  body.Box({x, size.y / 2, z + 0.01f}, {size.x, size.y, 0.04f}, p::kConcrete);
  // Four slats at the inner fifths, with none at the ground or the top edge: a door 0.7 high has
  // them at 0.14, 0.28, 0.42 and 0.56.
  for (int i = 1; i < 5; ++i)
    body.Box({x, size.y * float(i) / 5, z + 0.035f}, {size.x - 0.04f, 0.02f, 0.01f},
             p::kDarkConcrete);
  // The lintel sits on the door's top edge and is 0.04 wider on each side. Leave that room when
  // placing doors side by side.
  body.Box({x, size.y + 0.03f, z + 0.02f}, {size.x + 0.08f, 0.06f, 0.06f}, p::kTrim);
}

// `foot` is the bottom of the pole. The flag flies towards +x and starts at 0.01, inside the
// pole's radius of 0.02, so the two touch.
void AddFlag(MeshKit& body, Vec3 foot, float height, Color flag) {
  body.Cylinder(foot + Vec3(0, height / 2, 0), 0.02f, height, p::kTrim, 6);
  body.Box(foot + Vec3(0.14f, height - 0.1f, 0), {0.26f, 0.16f, 0.02f}, flag);
}

// `at` is the foot of the trunk, and the sizes and heights scale with `size`. The crown starts at
// 0.25 and the trunk ends at 0.4 (times size), so the trunk's top is hidden in the leaves.
void Tree(MeshKit& body, Vec3 at, float size) {
  body.Cylinder(at + Vec3(0, 0.2f * size, 0), 0.05f * size, 0.4f * size, p::kTrunk, 6);
  body.Ball(at + Vec3(0, 0.55f * size, 0), 0.3f * size, p::kLeaf);
}

// The hall stands in the front half of the plot, with the cooling tower, chimneys and transformers
// behind it at negative z.
void PowerPlant(BuildingKit& k, const Storey& s) {
  const Vec2 hall{3.0f, 1.5f}, hallAt{0, 0.7f};
  // An upper floor is the hall alone, with the same size and offset as on the ground, so it lands
  // exactly above it.
  if (s.upper) return PlainStorey(k, s, hall, p::kConcrete, p::kOfficeGlass, hallAt);
  PlainStorey(k, s, hall, p::kConcrete, p::kOfficeGlass, hallAt);
  // A stripe around the hall, 0.01 out from its sides so that it isn't buried in the wall.
  k.body.Box({0, 0.2f, hallAt.y}, {hall.x + 0.02f, 0.14f, hall.y + 0.02f}, p::kPowerYellow);
  // A lightning sign on the front.
  const float front = hallAt.y + hall.y / 2 + 0.02f;
  k.body.Box({0.9f, 0.65f, front}, {0.5f, 0.4f, 0.03f}, p::kPowerYellow);
  // The dark bar is set 0.02 further out than the board, so it stands out from the board's face.
  k.body.Box({0.9f, 0.65f, front + 0.02f}, {0.08f, 0.3f, 0.02f}, p::kDarkMetal);
  // A cooling tower with steam, and two striped chimneys with smoke-grey tops.
  k.body.Cylinder({-0.95f, 0.7f, -0.85f}, 0.62f, 1.4f, p::kStone, 14);
  // The rim begins at 1.4, exactly where the tower ends, and is 0.04 wider.
  k.body.Cylinder({-0.95f, 1.43f, -0.85f}, 0.66f, 0.06f, p::kConcrete, 14);
  // Each pair is a chimney's x and height. Stripes, top and smoke are all derived from the height,
  // so changing it moves them along.
  for (auto [x, h] : {std::pair{0.55f, 2.6f}, std::pair{1.2f, 2.2f}}) {
    k.body.Cylinder({x, h / 2, -0.9f}, 0.15f, h, p::kWhite, 10);
    // The stripes are slightly wider than the shaft (0.155 against 0.15), otherwise they would
    // vanish inside it. For h = 2.6 they sit at 1.17 and 1.95.
    for (float y : {h * 0.45f, h * 0.75f})
      k.body.Cylinder({x, y, -0.9f}, 0.155f, 0.14f, p::kFireRed, 10);
    k.body.Cylinder({x, h + 0.05f, -0.9f}, 0.17f, 0.1f, p::kDarkMetal, 10);
    // Flattened to 0.8, the puff is 0.176 from centre to bottom, so it starts just above the dark
    // top, which ends at h + 0.1.
    k.body.Ball({x, h + 0.28f, -0.9f}, 0.22f, p::kSmokeGrey, {1, 0.8f, 1});
  }
  // The steam is part of the fixed mesh. Its lower edge, at about 1.39, dips into the tower's rim
  // so it seems to rise from inside.
  k.body.Ball({-0.95f, 1.62f, -0.85f}, 0.42f, p::kSmokeGrey, {1, 0.55f, 1});
  // Transformers by the hall.
  for (float x : {-0.3f, 0.05f}) k.body.Box({x, 0.2f, -0.9f}, {0.26f, 0.4f, 0.3f}, p::kDarkMetal);
}

// The tank on legs exists only at ground level; an upper floor is a plain square storey in the
// tank's colour.
void WaterTower(BuildingKit& k, const Storey& s) {
  if (s.upper) return PlainStorey(k, s, {1.2f, 1.2f}, p::kTankBlue, p::kHouseWindow);
  k.body.Box({0, 0.04f, 0}, {1.3f, 0.08f, 1.3f}, p::kConcrete);
  // The tank, its band and its roof are placed from this height. The ladder isn't: its 1.6 has to
  // be changed by hand with it.
  const float legTop = 1.6f;
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f}) {
      k.body.Box({x * 0.45f, legTop / 2, z * 0.45f}, {0.08f, legTop, 0.08f}, p::kDarkMetal);
    }
  // Each ring is four bars on the lines of the legs, 0.45 from the centre, so their ends meet in
  // the legs.
  for (float y : {0.55f, 1.1f}) {  // bracing rings
    for (float side : {-1.f, 1.f}) {
      k.body.Box({0, y, side * 0.45f}, {0.9f, 0.05f, 0.05f}, p::kMetal);
      k.body.Box({side * 0.45f, y, 0}, {0.05f, 0.05f, 0.9f}, p::kMetal);
    }
  }
  k.body.Cylinder({0, legTop + 0.4f, 0}, 0.62f, 0.8f, p::kTankBlue, 14);
  // The band is 0.01 wider than the tank, just enough to show on its surface.
  k.body.Cylinder({0, legTop + 0.42f, 0}, 0.63f, 0.1f, p::kTrim, 14);
  k.body.Cone({0, legTop + 0.98f, 0}, 0.66f, 0.36f, p::kRoofSlate, 14);
  k.body.Box({0.3f, 0.8f, 0.5f}, {0.06f, 1.6f, 0.03f}, p::kMetal);  // ladder
}

// The ground floor is put together by hand instead of by PlainStorey, because its front is taken
// up by the garage door and the entrance.
void FireStation(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.6f, 1.4f};
  if (s.upper) return PlainStorey(k, s, size, p::kFireRed, p::kHouseWindow);
  AddWalls(k, s, size, p::kFireRed);
  const Vec3 walls = s.Walls(size.x, size.y);
  // No front panes: the garage door, door and sign below take their place.
  AddWindowRow(k, walls, {.y = 0.6f, .front = 0, .side = 2, .glass = p::kHouseWindow});
  k.body.Box({0, 0.95f, 0}, {walls.x + 0.03f, 0.1f, walls.z + 0.03f}, p::kTrim);
  AddFlatRoof(k, size, p::kDarkConcrete, p::kTrim);
  // With its lintel the garage door covers x from -0.66 to 0.22, and the entrance starts at 0.41,
  // so the two keep clear of each other.
  AddGarageDoor(k.body, -0.22f, walls.z / 2, {0.8f, 0.68f});
  AddDoor(k.body, 0.52f, walls.z / 2, {0.22f, 0.5f}, p::kTrim);
  k.body.Box({0.52f, 0.78f, walls.z / 2 + 0.03f}, {0.3f, 0.14f, 0.03f}, p::kTrim);  // sign
  // The apron begins at the front wall and reaches 0.2 out from it.
  k.body.Box({0, 0.01f, walls.z / 2 + 0.1f}, {1.4f, 0.02f, 0.2f}, p::kConcrete);  // apron
  k.body.Ball({0.55f, 1.2f, -0.3f}, 0.08f, Color::Rgb8(255, 120, 40), Vec3(1), 3, 6);
}

// The hall is moved forward by 0.45 to leave room for the tower behind it, so everything tied to
// the hall has to add `at`.
void FireHq(BuildingKit& k, const Storey& s) {
  const Vec2 size{3.0f, 2.1f}, at{0, 0.45f};
  if (s.upper) return PlainStorey(k, s, size, p::kFireRed, p::kHouseWindow, at);
  AddWalls(k, s, size, p::kFireRed, at);
  const Vec3 walls = s.Walls(size.x, size.y);
  AddWindowRow(k, walls, {.y = 0.6f, .front = 0, .side = 4, .glass = p::kHouseWindow},
               {at.x, 0, at.y});
  k.body.Box({at.x, 0.95f, at.y}, {walls.x + 0.03f, 0.1f, walls.z + 0.03f}, p::kTrim);
  AddFlatRoof(k, size, p::kDarkConcrete, p::kTrim, at);
  const float front = at.y + walls.z / 2;
  // Doors 0.76 wide at a spacing of 0.95; their lintels are 0.84 wide, which leaves 0.11 of wall
  // between them.
  for (float x : {-0.95f, 0.f, 0.95f}) AddGarageDoor(k.body, x, front, {0.76f, 0.7f});
  k.body.Box({0, 0.01f, front + 0.22f}, {3.0f, 0.02f, 0.44f}, p::kConcrete);
  // The hose-drying tower at the back corner, with windows up its face.
  const Vec3 tower{1.2f, 0, -1.1f};
  k.body.Box(tower + Vec3(0, 1.3f, 0), {0.7f, 2.6f, 0.7f}, p::kFireRed);
  // Cap and roof stack without gaps: the shaft ends at 2.6, the cap at 2.7, and the prism goes on
  // from there to 3.0.
  k.body.Box(tower + Vec3(0, 2.65f, 0), {0.8f, 0.1f, 0.8f}, p::kTrim);
  k.body.Prism(tower + Vec3(0, 2.85f, 0), {0.76f, 0.3f, 0.76f}, p::kRoofSlate);
  // The lowest pane starts at 1.27, above the hall's one-unit walls, so the hall in front doesn't
  // hide it. The z of 0.36 puts the panes on the tower's face at 0.35.
  for (float y : {1.4f, 1.9f, 2.3f})
    k.windows.Box(tower + Vec3(0, y, 0.36f), {0.2f, 0.26f, 0.04f}, p::kHouseWindow);
}

void PoliceStation(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.5f, 1.3f};
  // The plain storey serves both cases, so it comes before the early return; what follows is for
  // the ground floor only.
  PlainStorey(k, s, size, p::kPoliceBlue, p::kHouseWindow);
  if (s.upper) return;
  const Vec3 walls = s.Walls(size.x, size.y);
  k.body.Box({0, 0.88f, 0}, {walls.x + 0.03f, 0.12f, walls.z + 0.03f}, p::kTrim);
  // PlainStorey asks for no door gap in its window row, so the door is set 0.02 out from the wall.
  AddDoor(k.body, 0, walls.z / 2 + 0.02f, {0.3f, 0.52f}, p::kPoliceNavy);
  k.body.Box({0, 0.7f, walls.z / 2 + 0.05f}, {0.1f, 0.1f, 0.1f}, Color::Rgb8(120, 180, 255));
  // A light bar on the roof: red and blue.
  k.body.Box({-0.1f, 1.18f, 0}, {0.2f, 0.08f, 0.12f}, p::kCrossRed);
  // The halves of the light bar meet at x = 0: red from -0.2, blue up to 0.2.
  k.body.Box({0.1f, 1.18f, 0}, {0.2f, 0.08f, 0.12f}, Color::Rgb8(60, 120, 255));
  k.body.Cylinder({-0.5f, 1.4f, -0.4f}, 0.02f, 0.6f, p::kMetal, 6);  // radio mast
}

// The hall sits 0.3 back, which makes room at the front for the portico and steps. Upper floors
// keep the same offset but get neither.
void PoliceHq(BuildingKit& k, const Storey& s) {
  const Vec2 size{3.1f, 2.4f}, at{0, -0.3f};
  PlainStorey(k, s, size, p::kPoliceBlue, p::kHouseWindow, at);
  if (s.upper) return;
  const Vec3 walls = s.Walls(size.x, size.y);
  k.body.Box({at.x, 0.88f, at.y}, {walls.x + 0.03f, 0.12f, walls.z + 0.03f}, p::kTrim);
  // A white portico with columns over the entrance, and steps down to the street.
  const float front = at.y + walls.z / 2;
  // Columns at -0.6, -0.2, 0.2 and 0.6: an even number leaves the middle open in front of the
  // door.
  for (int i = 0; i < 4; ++i)
    k.body.Cylinder({-0.6f + 0.4f * float(i), 0.45f, front + 0.45f}, 0.06f, 0.9f, p::kTrim, 8);
  // The slab starts at 0.89, just below the column tops at 0.9, and runs 0.05 into the wall, so
  // neither joint shows a gap.
  k.body.Box({0, 0.95f, front + 0.3f}, {1.5f, 0.12f, 0.7f}, p::kTrim);
  k.body.Box({0, 0.04f, front + 0.35f}, {1.6f, 0.08f, 0.8f}, p::kStone);
  AddDoor(k.body, 0, front, {0.4f, 0.6f}, p::kPoliceNavy);
  k.body.Box({0, 1.3f, at.y}, {1.2f, 0.5f, 1.0f}, p::kPoliceNavy);  // raised centre block
  // The pole at x = 1.3 stands beside the steps, which end at 0.8.
  AddFlag(k.body, {1.3f, 0, front + 0.6f}, 1.5f, p::kPoliceBlue);
}

void HospitalClinic(BuildingKit& k, const Storey& s) {
  const Vec2 size{1.5f, 1.4f};
  // The zero offset is spelled out only to reach the last parameter, the roof colour.
  PlainStorey(k, s, size, p::kWhite, Color::Rgb8(130, 200, 214), Vec2(0), p::kConcrete);
  if (s.upper) return;
  const Vec3 walls = s.Walls(size.x, size.y);
  AddDoor(k.body, 0, walls.z / 2 + 0.02f, {0.34f, 0.5f}, Color::Rgb8(130, 200, 214));
  // The cross spans 0.63 to 0.93 in height and so clears the door, which is 0.5 high.
  AddCross(k.body, {0, 0.78f, walls.z / 2 + 0.04f}, 0.3f, p::kCrossRed, false);
  AddCross(k.body, {0, 1.1f, 0}, 0.8f, p::kCrossRed, true);
}

// Two blocks form an L: the main one ends at z = -0.1, where the wing starts, and their left sides
// line up at x = -1.6. Moving or resizing one means adjusting the other.
void HospitalGeneral(BuildingKit& k, const Storey& s) {
  const Vec2 main{3.2f, 1.6f}, mainAt{0, -0.9f};
  const Vec2 wing{1.4f, 1.6f}, wingAt{-0.9f, 0.7f};
  const Color glass = Color::Rgb8(130, 200, 214);
  // Both blocks are built before the early return, so an upper floor has the full L shape as well.
  PlainStorey(k, s, main, p::kWhite, glass, mainAt, p::kConcrete);
  PlainStorey(k, s, wing, p::kWhite, glass, wingAt, p::kConcrete);
  if (s.upper) return;
  // Red bands, a big cross on the wing's roof and a helipad on the main block.
  for (auto [size, at] : {std::pair{main, mainAt}, std::pair{wing, wingAt}})
    k.body.Box({at.x, 0.12f, at.y}, {size.x + 0.02f, 0.08f, size.y + 0.02f}, p::kCrossRed);
  AddCross(k.body, {wingAt.x, 1.1f, wingAt.y}, 1.0f, p::kCrossRed, true);
  // The pad has a radius of 0.6 and the main block is 1.6 deep, so 0.2 of roof stays free in front
  // and behind.
  k.body.Cylinder({0.8f, 1.1f, mainAt.y}, 0.6f, 0.04f, p::kDarkConcrete, 16);
  // Two uprights 0.36 apart and a crossbar of that length make an H. It starts at 1.12, the top of
  // the pad, and so lies on it.
  k.body.Box({0.62f, 1.13f, mainAt.y}, {0.06f, 0.02f, 0.5f}, p::kTrim);
  k.body.Box({0.98f, 1.13f, mainAt.y}, {0.06f, 0.02f, 0.5f}, p::kTrim);
  k.body.Box({0.8f, 1.13f, mainAt.y}, {0.36f, 0.02f, 0.06f}, p::kTrim);
  const float front = wingAt.y + wing.y / 2;
  AddCross(k.body, {wingAt.x, 0.74f, front + 0.04f}, 0.36f, p::kCrossRed, false);
  AddDoor(k.body, wingAt.x, front + 0.02f, {0.4f, 0.5f}, glass);
  // An ambulance canopy on posts, with an ambulance under it.
  const Vec3 bay{0.9f, 0, 0.7f};
  k.body.Box(bay + Vec3(0, 0.7f, 0), {1.2f, 0.06f, 0.9f}, p::kTrim);
  for (float x : {-0.55f, 0.55f}) k.body.Box(bay + Vec3(x, 0.35f, 0.4f), {0.05f, 0.7f, 0.05f}, p::kMetal);
  k.body.Box(bay + Vec3(0, 0.2f, 0.05f), {0.36f, 0.3f, 0.7f}, p::kWhite);
  // The stripe is 0.005 wider than the ambulance on each side and ends above its top at 0.35, so
  // it colours the roof too.
  k.body.Box(bay + Vec3(0, 0.36f, 0.05f), {0.37f, 0.05f, 0.71f}, p::kCrossRed);
}

// An upper floor here is a plain 1.6 square storey, smaller than the 1.8 lawn.
void Garden(BuildingKit& k, const Storey& s) {
  if (s.upper) return PlainStorey(k, s, {1.6f, 1.6f}, p::kSageWall, p::kHouseWindow);
  k.body.Box({0, 0.04f, 0}, {1.8f, 0.08f, 1.8f}, p::kLawn);
  // The paths reach from the lawn's top at 0.08 to 0.09, thin enough to look flat yet high enough
  // not to flicker against the grass.
  k.body.Box({0, 0.085f, 0}, {0.3f, 0.01f, 1.8f}, p::kPath);
  k.body.Box({0, 0.085f, 0}, {1.8f, 0.01f, 0.3f}, p::kPath);
  // A low hedge around the lawn, open where the paths leave.
  for (float side : {-1.f, 1.f})
    for (float half : {-1.f, 1.f}) {
      // Each piece covers 0.17 to 0.87 from the middle of its side. The paths are 0.15 wide to
      // each side of the centre, so the openings are slightly wider than they are.
      k.body.Box({half * 0.52f, 0.15f, side * 0.86f}, {0.7f, 0.14f, 0.08f}, p::kBush);
      k.body.Box({side * 0.86f, 0.15f, half * 0.52f}, {0.08f, 0.14f, 0.7f}, p::kBush);
    }
  // The trees' feet are at 0.08, the top of the lawn.
  Tree(k.body, {-0.5f, 0.08f, -0.5f}, 1.3f);
  Tree(k.body, {0.5f, 0.08f, 0.5f}, 1.1f);
  k.body.Cylinder({0.5f, 0.09f, -0.5f}, 0.26f, 0.03f, p::kWaterShallow, 10);  // a pond
  // A bench by the path, facing it.
  k.body.Box({-0.45f, 0.2f, 0.3f}, {0.4f, 0.04f, 0.12f}, p::kWood);
  k.body.Box({-0.45f, 0.27f, 0.35f}, {0.4f, 0.1f, 0.03f}, p::kWood);
  for (float x : {-0.62f, -0.28f}) k.body.Box({x, 0.14f, 0.3f}, {0.03f, 0.1f, 0.1f}, p::kDarkMetal);
  for (Vec3 at : {Vec3(-0.55f, 0.12f, 0.55f), Vec3(0.55f, 0.12f, -0.12f)})
    k.body.Ball(at, 0.08f, Color::Rgb8(236, 96, 140), {1, 0.6f, 1}, 3, 6);
}

// The shed fills the back left of the yard; the skips stand to its right and the truck bay in
// front of them.
void GarbageDepot(BuildingKit& k, const Storey& s) {
  const Vec2 shed{1.5f, 1.3f}, shedAt{-0.95f, -0.9f};
  if (s.upper) return PlainStorey(k, s, shed, p::kDepotGreen, p::kHouseWindow, shedAt);
  k.body.Box({0, 0.02f, 0}, {3.6f, 0.04f, 3.6f}, p::kGravel);
  PlainStorey(k, s, shed, p::kDepotGreen, p::kHouseWindow, shedAt);
  AddGarageDoor(k.body, shedAt.x, shedAt.y + shed.y / 2, {0.7f, 0.6f});
  // A fence around the yard, open at the front gate.
  for (float side : {-1.f, 1.f}) {
    k.body.Box({side * 1.78f, 0.25f, 0}, {0.04f, 0.5f, 3.56f}, p::kMetal);
    k.body.Box({0, 0.25f, -1.78f}, {3.56f, 0.5f, 0.04f}, p::kMetal);
    // Two front pieces covering 0.6 to 1.8 on each side leave a gate 1.2 wide in the middle.
    k.body.Box({side * 1.2f, 0.25f, 1.78f}, {1.2f, 0.5f, 0.04f}, p::kMetal);
  }
  // Skips in a row, and bins.
  const Color skips[] = {p::kTankBlue, p::kDepotGreen, p::kPowerYellow};
  // Skips 0.4 wide at steps of 0.5 stand 0.1 apart. The loop reads one colour per skip, so the
  // array needs as many entries as there are turns.
  for (int i = 0; i < 3; ++i) {
    const Vec3 at{0.45f + 0.5f * float(i), 0, -1.2f};
    k.body.Box(at + Vec3(0, 0.2f, 0), {0.4f, 0.36f, 0.7f}, skips[i]);
    k.body.Box(at + Vec3(0, 0.36f, 0), {0.42f, 0.05f, 0.72f}, p::kDarkMetal);
  }
  for (int i = 0; i < 4; ++i)
    k.body.Box({-1.5f + 0.22f * float(i), 0.1f, 0.3f}, {0.16f, 0.2f, 0.16f}, p::kDarkConcrete);
  // The truck bay: a roof on posts with a garbage truck under it.
  const Vec3 bay{0.9f, 0, 0.55f};
  k.body.Box(bay + Vec3(0, 0.85f, 0), {1.3f, 0.06f, 1.4f}, p::kDepotGreen);
  // The posts end at 0.84, inside the roof slab, which starts at 0.82.
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.65f, 0.65f})
      k.body.Box(bay + Vec3(x, 0.42f, z), {0.06f, 0.84f, 0.06f}, p::kDarkMetal);
  k.body.Box(bay + Vec3(0, 0.28f, -0.12f), {0.5f, 0.46f, 0.8f}, p::kDepotGreen);
  // The cab begins at z = 0.27 and the body ends at 0.28, a small overlap that joins them. The
  // windscreen below is fixed to the cab's front at 0.57.
  k.body.Box(bay + Vec3(0, 0.24f, 0.42f), {0.5f, 0.38f, 0.3f}, p::kWhite);
  k.windows.Box(bay + Vec3(0, 0.32f, 0.575f), {0.4f, 0.14f, 0.02f}, p::kDarkGlass);
  // A cylinder stands upright by default, so each wheel is turned about z to lay its axle along x.
  // The turn must be on the right of the product, to act before the move; the other way round it
  // would swing the wheel's position as well.
  for (float x : {-0.26f, 0.26f})
    for (float z : {-0.3f, 0.35f})
      k.body.Part(engine::meshes::Cylinder(0.09f, 0.06f, 8, p::kCharcoal),
                  Placement(bay + Vec3(x, 0.09f, z)) *
                      glm::rotate(Mat4(1), glm::half_pi<float>(), Vec3(0, 0, 1)));
}

void Parliament(BuildingKit& k, const Storey& s) {
  const Vec2 size{3.0f, 2.0f}, at{0, -0.4f};
  // An upper floor keeps the hall's size, offset and stone, without portico or dome.
  if (s.upper) return PlainStorey(k, s, size, p::kStone, p::kHouseWindow, at, p::kStone);
  AddWalls(k, s, size, p::kStone, at);
  const Vec3 walls = s.Walls(size.x, size.y);
  AddWindowRow(k, walls, {.y = 0.55f, .pane = {0.18f, 0.4f}, .front = 8, .side = 5,
                          .glass = p::kHouseWindow},
               {at.x, 0, at.y});
  AddFlatRoof(k, size, p::kStone, p::kTrim, at);
  // The portico: steps, columns and a pediment facing the square.
  const float front = at.y + walls.z / 2;
  // Each step is 0.06 higher, 0.18 nearer the wall and 0.1 narrower than the one before; at 0.36
  // deep, each overlaps the next by half.
  for (int i = 0; i < 3; ++i)
    k.body.Box({0, 0.03f + 0.06f * float(i), front + 0.75f - 0.18f * float(i)},
               {1.9f - 0.1f * float(i), 0.06f, 0.36f}, p::kTrim);
  // The columns start at 0.1, hidden in the top step, whose surface is at 0.18, and end at 1.0
  // inside the beam above.
  for (int i = 0; i < 6; ++i)
    k.body.Cylinder({-0.8f + 0.32f * float(i), 0.55f, front + 0.32f}, 0.06f, 0.9f, p::kTrim, 8);
  k.body.Box({0, 1.03f, front + 0.3f}, {1.9f, 0.1f, 0.62f}, p::kTrim);
  // Depth comes first and length last because of the 90 degree turn, which lays the 1.9 along x to
  // match the beam.
  k.body.Prism({0, 1.24f, front + 0.3f}, {0.62f, 0.32f, 1.9f}, p::kStone, 90);
  // The dome on a drum, with a gilded lantern.
  k.body.Cylinder({0, 1.25f, at.y}, 0.7f, 0.5f, p::kTrim, 16);
  for (int i = 0; i < 12; ++i) {
    // The half step puts the windows at 15, 45, 75 degrees and so on, so none is centred straight
    // ahead. Sine goes to x and cosine to z, so angle 0 faces the front and the same angle turns
    // each pane outwards.
    const float a = glm::two_pi<float>() * (float(i) + 0.5f) / 12;
    k.windows.Box({0.7f * std::sin(a), 1.25f, at.y + 0.7f * std::cos(a)}, {0.1f, 0.24f, 0.04f},
                  p::kHouseWindow, glm::degrees(a));
  }
  // The ball's centre is at the drum's top, so only the upper half shows. It peaks near 2.13, just
  // above the bottom of the lantern at 2.12, so they join.
  k.body.Ball({0, 1.5f, at.y}, 0.66f, p::kDome, {1, 0.95f, 1}, 6, 16);
  k.body.Cylinder({0, 2.2f, at.y}, 0.1f, 0.16f, p::kGold, 8);
  k.body.Cone({0, 2.38f, at.y}, 0.1f, 0.22f, p::kGold, 8);
  for (float x : {-1.3f, 1.3f}) AddFlag(k.body, {x, 0, front + 0.7f}, 1.3f, p::kFireRed);
}

}  // namespace

// The x and z given here cover the whole group, not just one hall: hospital.general is 3.2 deep
// because its main block and wing, each 1.6, stand one behind the other.
void AddServices(TemplateLibrary& library) {
  AddBuilding(library, "power.plant", PowerPlant, {3.0f, 1.4f, 3.2f});
  AddBuilding(library, "water.tower", WaterTower, {1.3f, 2.6f, 1.3f});
  AddBuilding(library, "fire.station", FireStation, {1.6f, 1.2f, 1.4f});
  AddBuilding(library, "fire.hq", FireHq, {3.0f, 1.2f, 3.0f});
  AddBuilding(library, "police.station", PoliceStation, {1.5f, 1.2f, 1.3f});
  AddBuilding(library, "police.hq", PoliceHq, {3.1f, 1.2f, 3.0f});
  AddBuilding(library, "hospital.clinic", HospitalClinic, {1.5f, 1.2f, 1.4f});
  AddBuilding(library, "hospital.general", HospitalGeneral, {3.2f, 1.2f, 3.2f});
  AddBuilding(library, "park.garden", Garden, {1.8f, 0.5f, 1.8f});
  AddBuilding(library, "garbage.depot", GarbageDepot, {3.6f, 1.0f, 3.6f});
  AddBuilding(library, "parliament", Parliament, {3.0f, 1.3f, 3.0f});
}

}  // namespace content
