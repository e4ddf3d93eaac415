// The waypoint markers of the five road pieces, authored from which sides are open:
// right-hand traffic, per open side an incoming and an outgoing lane marker near the edge,
// the turns between them, a turning loop on the dead end, and walkers' markers at the four
// pavement corners.
//
// Every edge marker is open. A piece links only its two open markers nearest to their
// targets on the next piece; with both edge markers of every side open, those are always
// the pair facing the next piece, 0.3 units from their partners: the exit into the next
// piece's entry, and the entry to the next piece's exit, a link no route can use (nothing
// leads on from that exit). Any other pair would join lanes the wrong way round.
#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "content/roads.h"
#include "content/traffic_layers.h"
#include "content/vehicles.h"
#include "engine/physics/collider.h"
#include "traffic/marker.h"
#include "traffic/road_helper.h"
#include "traffic/road_helper_multiple_car_markers.h"
#include "traffic/road_helper_straight.h"
#include "traffic/smart_road.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kLane = 0.34f;         // lane centre from the road's middle
constexpr float kEdge = 0.85f;         // lane markers from the piece's middle, toward an edge
constexpr float kCornerXZ = 0.84f;     // walkers' markers at the pavement corners
constexpr float kCrossingSize = 1.4f;  // the crossing's trigger, leaving a gap wider than a car
                                       // between the triggers of two junctions side by side

struct Arm {
  char name;
  Vec2 out;  // (x, z) toward the edge
};
constexpr Arm kArms[] = {{'E', {1, 0}}, {'W', {-1, 0}}, {'N', {0, 1}}, {'S', {0, -1}}};

unsigned SideBit(char arm) {
  switch (arm) {
    case 'E':
      return kEast;
    case 'W':
      return kWest;
    case 'N':
      return kNorth;
    default:
      return kSouth;
  }
}

// The right-hand side of a direction of travel (yaw turns clockwise, +z toward +x).
Vec2 RightOf(Vec2 d) { return {d.y, -d.x}; }
Vec2 ExitAt(const Arm& a) { return a.out * kEdge + RightOf(a.out) * kLane; }
Vec2 EntryAt(const Arm& a) { return a.out * kEdge - RightOf(a.out) * kLane; }
std::string In(const Arm& a) { return fmt::format("car.{}.in", a.name); }
std::string Out(const Arm& a) { return fmt::format("car.{}.out", a.name); }

struct Authoring {
  engine::ObjectTemplate& piece;
  std::vector<std::string> car, pedestrian;

  void Car(const std::string& name, Vec2 at, std::vector<std::string> links, bool open = false) {
    auto& o = piece.Child(name).At({at.x, kCarRestY, at.y});
    o.Add<game::Marker>([links, open](game::Marker& m) {
      m.adjacentNames = links;
      m.openForConnections = open;
    });
    car.push_back(name);
  }
};

// Points along the way from an entry to an exit: the middle of a straight crossing, or
// points on the quarter circle that meets both lanes at right angles.
std::vector<Vec2> TurnPoints(const Arm& from, const Arm& to) {
  const Vec2 p0 = EntryAt(from), p1 = ExitAt(to);
  const Vec2 t0 = -from.out, t1 = to.out;
  if (glm::dot(t0, t1) > 0.5f) return {(p0 + p1) * 0.5f};
  const Vec2 centre = p0 + t1 * glm::dot(p1 - p0, t1);
  const Vec2 a = p0 - centre, b = p1 - centre;
  const float r = glm::length(a);
  const float a0 = std::atan2(a.y, a.x);
  float sweep = std::atan2(b.y, b.x) - a0;
  if (sweep > glm::pi<float>()) sweep -= 2 * glm::pi<float>();
  if (sweep < -glm::pi<float>()) sweep += 2 * glm::pi<float>();
  const bool left = r > 2 * kLane;  // the wide turn across the other lane
  const int count = left ? 2 : 1;
  std::vector<Vec2> points;
  for (int i = 1; i <= count; ++i) {
    const float ang = a0 + sweep * float(i) / float(count + 1);
    points.push_back(centre + Vec2(std::cos(ang), std::sin(ang)) * r);
  }
  return points;
}

void AddPedestrianMarkers(Authoring& a) {
  const char* names[] = {"walk.NE", "walk.SE", "walk.SW", "walk.NW"};
  const Vec2 at[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    // A square: each corner leads to the two corners beside it, along a pavement or across.
    std::vector<std::string> links{names[(i + 1) % 4], names[(i + 3) % 4]};
    auto& o = a.piece.Child(names[i]).At({at[i].x * kCornerXZ, kPavementTop, at[i].y * kCornerXZ});
    o.Add<game::Marker>([links](game::Marker& m) {
      m.adjacentNames = links;
      m.openForConnections = true;
    });
    a.pedestrian.push_back(names[i]);
  }
}

}  // namespace

void AddRoadMarkers(engine::ObjectTemplate& piece, unsigned open) {
  Authoring a{piece, {}, {}};
  AddPedestrianMarkers(a);
  std::vector<Arm> arms;
  for (const Arm& arm : kArms)
    if (open & SideBit(arm.name)) arms.push_back(arm);

  if (open == (kEast | kWest)) {
    // Straight: per lane an entry, the lane marker cars start and end at, and an exit.
    const Arm& e = kArms[0];
    const Arm& w = kArms[1];
    a.Car(In(w), EntryAt(w), {"car.lane.E"}, true);
    a.Car("car.lane.E", {0, EntryAt(w).y}, {Out(e)});
    a.Car(Out(e), ExitAt(e), {}, true);
    a.Car(In(e), EntryAt(e), {"car.lane.W"}, true);
    a.Car("car.lane.W", {0, EntryAt(e).y}, {Out(w)});
    a.Car(Out(w), ExitAt(w), {}, true);
    const auto car = a.car, walk = a.pedestrian;
    piece.Add<game::RoadHelperStraight>([car, walk](game::RoadHelperStraight& h) {
      h.carMarkerNames = car;
      h.pedestrianMarkerNames = walk;
      h.leftLaneName = "car.lane.E";   // eastbound: a car heading +x at yaw 0, -z at yaw 90
      h.rightLaneName = "car.lane.W";  // westbound: -x at yaw 0, +z at yaw 90
    });
    return;
  }

  if (arms.size() == 1) {
    // Dead end: in along the right lane, a turning loop to the left, out again.
    const Arm& arm = arms[0];
    const Vec2 o = arm.out, side = -RightOf(o);  // side: toward the incoming lane
    a.Car(In(arm), EntryAt(arm), {"car.loop.0"}, true);
    const Vec2 loop[] = {o * 0.2f + side * kLane, o * -0.3f + side * 0.22f, o * -0.42f,
                         o * -0.3f - side * 0.22f, o * 0.2f - side * kLane};
    for (int i = 0; i < 5; ++i)
      a.Car(fmt::format("car.loop.{}", i), loop[i],
            {i < 4 ? fmt::format("car.loop.{}", i + 1) : Out(arm)});
    a.Car(Out(arm), ExitAt(arm), {}, true);
    const auto car = a.car, walk = a.pedestrian;
    piece.Add<game::RoadHelper>([car, walk](game::RoadHelper& h) {
      h.carMarkerNames = car;
      h.pedestrianMarkerNames = walk;
      h.incommingName = "car.loop.0";
      h.outgoingName = "car.loop.4";
    });
    return;
  }

  // Corner, three-way, four-way: every turn from each incoming lane to every other arm.
  std::vector<std::string> ins, outs;
  for (const Arm& from : arms) {
    std::vector<std::string> firsts;
    for (const Arm& to : arms) {
      if (to.name == from.name) continue;
      const auto points = TurnPoints(from, to);
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string name = fmt::format("car.{}{}.{}", from.name, to.name, i);
        if (i == 0) firsts.push_back(name);
        a.Car(name, points[i],
              {i + 1 < points.size() ? fmt::format("car.{}{}.{}", from.name, to.name, i + 1)
                                     : Out(to)});
      }
    }
    a.Car(In(from), EntryAt(from), firsts, true);
    ins.push_back(In(from));
  }
  for (const Arm& arm : arms) {
    a.Car(Out(arm), ExitAt(arm), {}, true);
    outs.push_back(Out(arm));
  }
  const auto car = a.car, walk = a.pedestrian;
  const bool corner = arms.size() == 2;
  piece.Add<game::RoadHelperMultipleCarMarkers>(
      [car, walk, ins, outs, corner](game::RoadHelperMultipleCarMarkers& h) {
        h.carMarkerNames = car;
        h.pedestrianMarkerNames = walk;
        h.incommingMarkerNames = ins;
        h.outgoingMarkerNames = outs;
        h.isCorner = corner;
        h.approximateThresholdCorner = 0.5f;
        h.hasCrosswalks = !corner;
      });
  if (corner) return;
  // Junctions let one car at a time through their middle.
  auto& crossing = piece.Child("Crossing");
  crossing.layer = kCrossingLayer;
  crossing.Add<engine::BoxCollider>([](engine::BoxCollider& c) {
    c.isTrigger = true;
    c.size = {kCrossingSize, 0.3f, kCrossingSize};
    c.center = {0, 0.15f, 0};
  });
  crossing.Add<game::SmartRoad>();
}

}  // namespace content
