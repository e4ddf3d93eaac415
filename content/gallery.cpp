// A showcase scene with every authored template, for looking at the content.
#include "content/gallery.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/template_library.h"
#include "content/tint.h"
#include "content/vehicles.h"
#include "engine/engine.h"
#include "engine/render/render_state.h"
#include "engine/scene/object_template.h"
#include "engine/ui/widgets.h"

namespace content {

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

namespace {

// World units per map cell. It has to agree with the cell size in content/ground.cpp, where cell
// centres lie on even coordinates: cell 24 is at 48.
constexpr float kCell = 2;

// Takes fractions of a cell too, so a 2x2 building can be centred on a corner shared by four
// cells: 2.5 gives 5.
Vec3 CellCentre(float x, float z) { return {x * kCell, 0, z * kCell}; }

// `name` must be in the template library, because the result of the lookup is dereferenced at
// once. Callers that pass a parent set the local position afterwards.
SceneObject& Place(Engine& e, std::string_view name, Vec3 at, float yaw = 0,
                   SceneObject* parent = nullptr) {
  auto tmpl = Templates().Get(name);
  return e.scene().Instantiate(*tmpl, at, yaw, parent);
}

// A building with `floors` storeys stacked on it as children at heights 1..floors.
SceneObject& PlaceBuilding(Engine& e, const std::string& name, Vec3 at, int floors) {
  SceneObject& b = Place(e, name, at);
  for (int i = 1; i <= floors; ++i) {
    // The storey's template name is the building's plus ".floor", so a stacked building needs both
    // in the library. With `floors` at 0 the second name is never looked up, as in the rows that
    // pass stackFloors as false.
    SceneObject& f = Place(e, name + ".floor", {0, 0, 0}, 0, &b);
    f.SetLocalPosition({0, float(i), 0});
  }
  return b;
}

// One row of buildings along x; 2x2 ones take an extra cell.
void BuildingRow(Engine& e, float z, const std::vector<std::pair<std::string, int>>& row,
                 bool stackFloors) {
  // Counted in cells, not world units; CellCentre does the scaling.
  float x = 2;
  int i = 0;
  for (const auto& [name, cells] : row) {
    // The half cell on x here and on z below moves a 2x2 building onto the middle of its four
    // cells. The first one in row 12 is centred on cell (2.5, 12.5), world (5, 25).
    if (cells == 2) x += 0.5f;
    // The storey count cycles through 0..3 along the row, so the six houses get 0, 1, 2, 3, 0 and
    // 1 extra floors.
    PlaceBuilding(e, name, CellCentre(x, z + (cells == 2 ? 0.5f : 0)), stackFloors ? i % 4 : 0);
    // The wider step after a 2x2 building keeps at least one free cell between neighbours.
    x += cells == 2 ? 3.f : 2.f;
    ++i;
  }
}

void RoadNetwork(Engine& e) {
  // A street along x with a dead end, a crossing, a corner up to a T and stubs.
  struct Piece {
    // Position is in cells and yaw in degrees. A straight runs along x at yaw 0 and along z at 90;
    // a dead end opens towards +x at 0, -x at 180 and +z at 270.
    const char* name;
    int x, z;
    float yaw;
  };
  std::vector<Piece> pieces = {{"road.dead_end", 20, 2, 0}, {"road.four_way", 24, 2, 0},
                               {"road.corner", 29, 2, 0},    {"road.three_way", 29, 4, 0},
                               {"road.dead_end", 30, 4, 180}, {"road.dead_end", 29, 6, 90},
                               {"road.dead_end", 24, 1, 270}, {"road.straight", 24, 3, 90},
                               {"road.corner", 24, 4, 180}};
  // Cell 24 is left out because the crossing already stands there; a second piece would overlap
  // it.
  for (int x : {21, 22, 23, 25, 26, 27, 28}) pieces.push_back({"road.straight", x, 2, 0});
  pieces.push_back({"road.straight", 29, 3, 90});
  // Together with the piece at 28, these join the corner at (24, 4) to the T at (29, 4), closing a
  // loop with the street on z 2.
  for (int x : {25, 26, 27}) pieces.push_back({"road.straight", x, 4, 0});
  pieces.push_back({"road.straight", 28, 4, 0});
  for (const Piece& p : pieces) Place(e, p.name, CellCentre(float(p.x), float(p.z)), p.yaw);
}

// The traffic on the street of the road network: every car and service vehicle, and walkers.
void Traffic(Engine& e) {
  // x is in cells and advances inside the call, so the first car stands at 22. Cars and service
  // vehicles get opposite yaws and opposite offsets from the centre line.
  float x = 21.2f;
  for (const char* name : kCarTemplates)
    Place(e, name, CellCentre(x += 0.8f, 2) + Vec3(0, kCarRestY, -0.34f), 90);
  x = 24.6f;
  // An empty name marks an entry without a vehicle. Skipping it also skips the advance of x, so it
  // leaves no gap in the line.
  for (const char* name : kServiceTemplates)
    if (*name) Place(e, name, CellCentre(x += 0.9f, 4) + Vec3(0, kCarRestY, 0.34f), 270);
  // Walkers stand 0.84 from the road's centre line, close to the cell's edge, which is 1 unit
  // away.
  x = 21;
  for (const char* name : kWalkerTemplates)
    Place(e, name, CellCentre(x += 0.5f, 2) + Vec3(0, 0.05f, 0.84f), 180);
}

void Extras(Engine& e) {
  const float z = 22;
  const char* props[] = {"prop.tree", "prop.pine", "prop.rock", "prop.bush", "prop.debris",
                         "prop.flowers"};
  for (int i = 0; i < 6; ++i) Place(e, props[i], CellCentre(2 + 2 * float(i), z));

  SceneObject& site = Place(e, "site.marker", CellCentre(16, z));
  // Children are reached by index, so this depends on the order in which the site.marker template
  // adds them: the canvas third, and in it the text first and the holder of the progress image
  // second. Reordering that template breaks these lines.
  auto& canvas = *site.children()[2];
  canvas.children()[0]->GetComponent<engine::Text>()->text = "1h5m3s";
  canvas.children()[1]->children()[0]->GetComponent<engine::Image>()->fillAmount = 0.5f;

  // A burning cottage with its needs panel and fire effect.
  PlaceBuilding(e, "house.cottage", CellCentre(19, z), 1);
  SceneObject& panel = Place(e, "needs.panel", CellCentre(19, z) + Vec3(0, 2.9f, 0));
  for (int i : {0, 2, 4, 6}) panel.children()[std::size_t(i)]->SetActive(true);
  // The effect hangs from the panel, as its height is meant relative to it. Moving it after
  // Instantiate is fine: FireFlicker reads the root's height at each pose to keep the glow on the
  // ground.
  Place(e, "needs.fire_effect", Vec3(0), 0, &panel).SetLocalPosition({0, -0.8f, 0});

  SceneObject& ok = Place(e, "placement.cell", CellCentre(22, z));
  ok.GetComponent<Tint>()->SetColor(kPlaceOk);
  SceneObject& blocked = Place(e, "placement.cell", CellCentre(23, z));
  blocked.GetComponent<Tint>()->SetColor(kPlaceBlocked);
  Place(e, "placement.arrow", CellCentre(22, z), 0);

  // Decorations out on the island.
  const char* decor[] = {"decor.tree", "decor.pine", "decor.rock"};
  // Positions come from the index alone, so the scene is the same on each run. The circle is
  // centred on the map's middle, (31, 31), and its radius runs from 50 to 60, beyond the map's
  // corners at about 45.
  for (int i = 0; i < 24; ++i) {
    const float a = float(i) * 0.7f, r = 50 + float((i * 7) % 11);
    Place(e, decor[i % 3], {31 + r * std::sin(a), 0, 31 + r * std::cos(a)}, float(i * 37));
  }
}

SceneObject& MakeCamera(Engine& e, const GalleryView& view) {
  SceneObject& cam = e.scene().Create("Main Camera");
  cam.AddComponent<engine::Camera>().fieldOfView = 45;
  // The position has to be set before LookAt, since the direction to the target starts from there.
  cam.SetPosition(view.eye);
  cam.LookAt(view.target);
  return cam;
}

}  // namespace

GalleryView GalleryViewFromEnvironment() {
  GalleryView v;
  if (const char* s = std::getenv("POMERIN_GALLERY_VIEW")) {
    GalleryView parsed;
    // Parsed into a separate view and taken over only if six numbers were read. A value such as
    // "10,5,10" yields three, so the default view stays whole instead of being half replaced.
    if (std::sscanf(s, "%f,%f,%f,%f,%f,%f", &parsed.eye.x, &parsed.eye.y, &parsed.eye.z,
                    &parsed.target.x, &parsed.target.y, &parsed.target.z) == 6)
      v = parsed;
  }
  return v;
}

void BuildGallery(Engine& e) { BuildGalleryWithView(e, GalleryViewFromEnvironment()); }

void BuildGalleryWithView(Engine& e, const GalleryView& view) {
  MakeCamera(e, view);
  SceneObject& sun = e.scene().Create("Sun");
  sun.SetLocalEulerAngles({50, 150, 0});
  // The same value as the day sun in content/fire_effect.cpp, for which FireFlicker::GlowFor
  // returns its faint day opacity of 0.3.
  sun.AddComponent<engine::Light>().intensity = 1.1f;

  // These meshes are built in world coordinates, so they go at the origin; another position would
  // shift the ground against the cells used by CellCentre.
  for (const char* name : {"ground.map", "ground.island", "water.rich"}) Place(e, name, Vec3(0));

  BuildingRow(e, 4, {{"house.cottage", 1}, {"house.bungalow", 1}, {"house.farmhouse", 1},
                     {"house.townhouse", 1}, {"house.terrace", 1}, {"house.apartments", 2}},
              true);
  BuildingRow(e, 8, {{"office.block", 1}, {"office.studio", 1}, {"office.tower", 1},
                     {"office.glass", 1}, {"office.campus", 2}},
              true);
  BuildingRow(e, 12, {{"power.plant", 2}, {"water.tower", 1}, {"fire.station", 1},
                      {"fire.hq", 2}, {"police.station", 1}, {"police.hq", 2}},
              false);
  BuildingRow(e, 17, {{"hospital.clinic", 1}, {"hospital.general", 2}, {"park.garden", 1},
                      {"garbage.depot", 2}, {"parliament", 2}},
              false);
  RoadNetwork(e);
  Traffic(e);
  Extras(e);
}

}  // namespace content
