// Shared assembly of buildings and their floors: two meshes per storey (body and windows),
// window rows, doors, and the templates with their collider.
#pragma once

#include <functional>
#include <string>

#include "content/mesh_kit.h"
#include "content/template_library.h"
#include "engine/scene/scene_object.h"

namespace content {

// The parts of one storey: walls and trim in the shared body material, glass in the shared
// window material, and the roof (with what stands on it) apart, so a storey with another on
// top can switch it off.
struct BuildingKit {
  MeshKit body;
  MeshKit windows;
  MeshKit roof;
  // The storey as seen from far off, a fraction of the triangles: the body's walls (and
  // footing) without trim, sills or doors; a flat roof as a plain slab with the larger things
  // on it; the window rows with panes a pixel apart as one band a wall. Used when the design
  // has walls from AddWalls and asks for it; AddWalls, AddFlatRoof and AddWindowRow fill them,
  // and a design adds its own parts that still show (an empty one: the near form is kept).
  MeshKit distantBody;
  MeshKit distantRoof;
  MeshKit distantWindows;
  bool distantWalls = false;
};

// How a storey far off is drawn: in full, or by its walls alone (see distantBody), for the
// designs whose details are small beside their walls.
enum class FarLook { kFull, kWalls };

// Which storey a design draws. A floor is one storey placed by the game at height i (its
// local y 0..1, plus the roof on top); its walls are kFloorGrow wider on every side than the
// base's so they enclose the roof of the storey below (roofs overhang by less than that).
constexpr float kFloorGrow = 0.04f;
constexpr float kRoofOverhang = 0.025f;
constexpr float kStoreyHeight = 1.0f;

struct Storey {
  bool upper = false;  // a floor template rather than the base building
  float grow() const { return upper ? kFloorGrow : 0; }
  // A base wall footprint (x, z) and height widened for this storey.
  Vec3 Walls(float width, float depth, float height = kStoreyHeight) const {
    return {width + 2 * grow(), height, depth + 2 * grow()};
  }
  // A roof over base walls of width by depth: the same on every storey, so the next floor's
  // walls always enclose it.
  static Vec3 Roof(float width, float depth, float height) {
    return {width + 2 * kRoofOverhang, height, depth + 2 * kRoofOverhang};
  }
};

// Shared pieces of several designs. Walls stand on the storey's y = 0; roofs sit on y = 1.
// A box of walls centred on `center` (x, z), one storey tall, in the body and the distant body.
void AddWalls(BuildingKit& kit, const Storey& s, Vec2 size, Color color, Vec2 center = Vec2(0));
// A post or pier one storey tall: its sides in the body, its top with the roof (a storey on
// top hides it).
void AddStoreyPost(BuildingKit& kit, Vec3 center, Vec3 size, Color color, unsigned sides);
// A flat roof slab with a low parapet over base walls of `size`, in the roof and (a plain slab
// to the parapet's top) the distant roof; returns the slab's top.
float AddFlatRoof(BuildingKit& kit, Vec2 size, Color slab, Color rim, Vec2 center = Vec2(0));

using Design = std::function<void(BuildingKit&, const Storey&)>;

// Evenly spaced panes along the walls of a box of footprint walls.x by walls.z.
struct WindowRow {
  float y = 0.55f;            // centre height of the panes
  Vec2 pane{0.22f, 0.3f};     // width, height
  int front = 2;              // panes on the +z and -z walls
  int side = 1;               // panes on the +x and -x walls
  bool doorGap = false;       // leave the middle of the front wall free
  bool sills = true;          // a light ledge under each pane
  Color glass;
  Color sill{1, 1, 1, 1};
};
void AddWindowRow(BuildingKit& kit, Vec3 walls, const WindowRow& row, Vec3 center = Vec3(0));

// A door on the +z wall at frontZ (the wall plane), centred on x.
void AddDoor(MeshKit& body, float x, float frontZ, Vec2 size, Color color);

// The building template: root on the building layer with the body mesh and a solid box
// collider of colliderSize standing on y = 0, child "Windows" with the glass, child "Roof".
TemplatePtr BuildingTemplate(const std::string& name, const BuildingKit& kit, Vec3 colliderSize);
// The floor template: the same two meshes, no collider (the base's collider picks the lot).
TemplatePtr FloorTemplate(const std::string& name, const BuildingKit& kit);

// Floors stand on a building as its children. Only the top storey's roof shows: the others
// sit inside the walls above them, so they are switched off (call after adding a floor).
void ShowOnlyTopRoof(engine::SceneObject& building);

// Adds `name` and `name.floor`, both drawn by design.
void AddBuilding(TemplateLibrary& library, const std::string& name, const Design& design,
                 Vec3 colliderSize, FarLook far = FarLook::kFull);

}  // namespace content
