// The five road pieces, built from which sides of the cell are open.
#include "content/roads.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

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

constexpr float kHalf = kRoadCell / 2;
constexpr float kKerbWidth = 0.05f;
constexpr float kLineTop = kAsphaltTop + 0.004f;
constexpr float kLineHeight = 0.006f;
// Paint is a few thousandths thick: its sides never show, only its top.
constexpr unsigned kPaint = engine::meshes::kFaceTop;

struct SideInfo {
  unsigned side;
  Vec2 outward;  // (x, z) toward the edge
};
constexpr SideInfo kSides[] = {
    {kEast, {1, 0}}, {kWest, {-1, 0}}, {kNorth, {0, 1}}, {kSouth, {0, -1}}};

// The box face looking along a unit (x, z) direction.
unsigned FaceToward(Vec2 d) {
  if (d.x != 0) return d.x > 0 ? em::kFacePlusX : em::kFaceMinusX;
  return d.y > 0 ? em::kFacePlusZ : em::kFaceMinusZ;
}

// A pavement slab with its kerb on the road-facing edges (inward: unit (x, z) directions
// toward the road, one or two of them). Its sides at the cell's open edges meet the
// neighbour's pavement, and the kerb stands in front of its road side: only its top shows, and
// the side toward outward when given (a closed edge). The kerb shows its top and its road side;
// far (beyond the detail distance) only the side, its top a third of a pixel beside the
// pavement's.
void AddPavement(MeshKit& kit, bool far, Vec2 min, Vec2 max, std::initializer_list<Vec2> inward,
                 unsigned outward = 0) {
  const Vec2 c = (min + max) * 0.5f, size = max - min;
  kit.Box({c.x, kPavementTop / 2, c.y}, {size.x, kPavementTop, size.y}, p::kPavement, 0,
          em::kFaceTop | outward);
  for (Vec2 d : inward) {
    const bool alongZ = d.x != 0;  // the kerb runs along z when the road lies along x of it
    const Vec2 kerbSize = alongZ ? Vec2(kKerbWidth, size.y) : Vec2(size.x, kKerbWidth);
    const Vec2 at = c + d * (0.5f * (alongZ ? size.x : size.y) - kKerbWidth / 2);
    kit.Box({at.x, (kPavementTop + 0.006f) / 2, at.y},
            {kerbSize.x, kPavementTop + 0.006f, kerbSize.y}, p::kKerb, 0,
            (far ? 0u : unsigned(em::kFaceTop)) | FaceToward(d));
  }
}

// A pavement strip along the whole edge of a closed side.
void AddEdgePavement(MeshKit& kit, bool far, Vec2 outward) {
  const Vec2 across = Vec2(std::abs(outward.y), std::abs(outward.x)) * kHalf;
  const Vec2 inner = outward * (kHalf - kPavementWidth), outer = outward * kHalf;
  AddPavement(kit, far, glm::min(inner, outer) - across, glm::max(inner, outer) + across,
              {-outward}, FaceToward(outward));
}

// The square where two open sides meet, so the pavements of the roads beyond line up.
void AddCornerPavement(MeshKit& kit, bool far, Vec2 corner) {
  const Vec2 outer = corner * kHalf, inner = corner * (kHalf - kPavementWidth);
  AddPavement(kit, far, glm::min(inner, outer), glm::max(inner, outer),
              {Vec2(-corner.x, 0), Vec2(0, -corner.y)});
}

// Centre dashes from the middle toward an open side: 0.5 long at 0.5 from the middle, so a
// run of pieces repeats every 1 unit and the gap falls on the cell edge.
void AddCentreDash(MeshKit& kit, Vec2 outward) {
  const Vec2 at = outward * 0.5f;
  const Vec2 size = outward.x != 0 ? Vec2(0.5f, 0.06f) : Vec2(0.06f, 0.5f);
  kit.Box({at.x, kLineTop, at.y}, {size.x, kLineHeight, size.y}, p::kLaneYellow, 0, kPaint);
}

// Zebra stripes across an opening, inside the cell next to its edge.
void AddCrosswalk(MeshKit& kit, Vec2 outward) {
  const float width = kRoadCell - 2 * kPavementWidth;
  const int stripes = 5;
  const float depth = 0.26f, centre = kHalf - 0.04f - depth / 2;
  for (int i = 0; i < stripes; ++i) {
    const float across = -width / 2 + (float(i) + 0.5f) * width / stripes;
    const Vec2 at = outward * centre + Vec2(std::abs(outward.y), std::abs(outward.x)) * across;
    const Vec2 size = outward.x != 0 ? Vec2(depth, 0.11f) : Vec2(0.11f, depth);
    kit.Box({at.x, kLineTop, at.y}, {size.x, kLineHeight, size.y}, p::kLaneWhite, 0, kPaint);
  }
  // The stop line, just inside the stripes.
  const Vec2 at = outward * (centre - depth / 2 - 0.06f);
  const Vec2 size = outward.x != 0 ? Vec2(0.05f, width) : Vec2(width, 0.05f);
  kit.Box({at.x, kLineTop, at.y}, {size.x, kLineHeight, size.y}, p::kLaneWhite, 0, kPaint);
}

// Dashes along the quarter circle of a corner piece open to -x and +z: the centre line runs
// from the middle of the -x edge to the middle of the +z edge, around the corner (-1, +1).
void AddCornerDashes(MeshKit& kit) {
  const Vec2 pivot{-kHalf, kHalf};
  const int dashes = 3;
  for (int i = 0; i < dashes; ++i) {
    const float a = glm::half_pi<float>() * (float(i) + 0.5f) / dashes;  // 0 at the -x edge
    const Vec2 at = pivot + Vec2(std::sin(a), -std::cos(a)) * kHalf;
    kit.Box({at.x, kLineTop, at.y}, {0.06f, kLineHeight, 0.3f}, p::kLaneYellow,
            90 - glm::degrees(a), kPaint);
  }
}

MeshPtr RoadMesh(unsigned open, bool far) {
  MeshKit kit;
  // The asphalt's sides stand under the pavements of closed edges and against the next
  // piece's asphalt at open ones.
  kit.Box({0, kAsphaltTop / 2, 0}, {kRoadCell, kAsphaltTop, kRoadCell}, p::kAsphalt, 0,
          em::kFaceTop);
  int openCount = 0;
  for (const SideInfo& s : kSides) {
    if (open & s.side) {
      ++openCount;
    } else {
      AddEdgePavement(kit, far, s.outward);
    }
  }
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f}) {
      const unsigned sx = x > 0 ? kEast : kWest, sz = z > 0 ? kNorth : kSouth;
      if ((open & sx) && (open & sz)) AddCornerPavement(kit, far, {x, z});
    }
  const bool straight = open == (kEast | kWest) || open == (kNorth | kSouth);
  for (const SideInfo& s : kSides) {
    if (!(open & s.side)) continue;
    if (openCount >= 3)
      AddCrosswalk(kit, s.outward);
    else if (straight || openCount == 1)
      AddCentreDash(kit, s.outward);
  }
  if (open == (kWest | kNorth)) AddCornerDashes(kit);
  return kit.Build();
}

TemplatePtr RoadTemplate(const std::string& name, unsigned open) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  t->layer = kRoadLayer;
  auto mesh = RoadMesh(open, false), distant = RoadMesh(open, true);
  t->Add<engine::MeshRenderer>([mesh, distant](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.distantMesh = distant;
    r.material = BodyMaterial();
    r.castShadows = false;  // flat: a shadow pass would only cost time
  });
  t->Add<engine::BoxCollider>([](engine::BoxCollider& c) {
    c.size = {kRoadCell, kRoadColliderTop, kRoadCell};
    c.center = {0, kRoadColliderTop / 2, 0};
  });
  AddRoadMarkers(*t, open);
  return t;
}

}  // namespace

void AddRoads(TemplateLibrary& library) {
  library.Add("road.straight", RoadTemplate("road.straight", kEast | kWest));
  library.Add("road.dead_end", RoadTemplate("road.dead_end", kEast));
  library.Add("road.corner", RoadTemplate("road.corner", kWest | kNorth));
  library.Add("road.three_way", RoadTemplate("road.three_way", kNorth | kEast | kSouth));
  library.Add("road.four_way", RoadTemplate("road.four_way", kEast | kWest | kNorth | kSouth));
}

}  // namespace content
