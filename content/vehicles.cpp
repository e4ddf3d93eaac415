// Cars, a fire engine, a police car, an ambulance and a garbage truck: low-poly bodies on one
// physics sphere, with their drivers.
#include "content/vehicles.h"

#include "content/materials.h"
#include "content/mesh_kit.h"
#include "content/palette.h"
#include "content/template_families.h"
#include "content/traffic_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "traffic/car_ai.h"
#include "traffic/car_controller.h"

namespace content {

namespace p = palette;

namespace {

constexpr Color kCarRed = Color::Rgb8(200, 64, 56);
constexpr Color kCarYellow = Color::Rgb8(240, 196, 60);
constexpr Color kCarBlue = Color::Rgb8(70, 120, 200);
constexpr Color kCarGreen = Color::Rgb8(96, 168, 110);
constexpr Color kLightBlue = Color::Rgb8(90, 170, 255);
constexpr Color kGarbageGreen = Color::Rgb8(60, 140, 72);

// Wheel boxes are centred at this height and twice as tall, so their undersides sit at y = 0, the
// car's origin.
constexpr float kWheelRadius = 0.06f;

// Takes half sizes. The axles sit at 62 % of the half length: a 0.6 long car has them at z =
// -0.186 and 0.186. Each wheel is centred on the body's side plane, so half its 0.05 width shows
// outside.
void Wheels(MeshKit& k, float halfWidth, float halfLength) {
  for (float x : {-halfWidth, halfWidth})
    for (float z : {-halfLength * 0.62f, halfLength * 0.62f})
      k.Box({x, kWheelRadius, z}, {0.05f, kWheelRadius * 2, kWheelRadius * 2}, p::kDarkMetal);
}

// A car body: a lower box and a glass cabin, wheels at the four corners.
MeshPtr CarBody(Color paint, float length, float cabinLength, float cabinOffset) {
  // Boxes are given by centre and full size, with +z as the front. The lower box spans y 0.07 to
  // 0.17 and the cabin starts at 0.165, so they overlap slightly and leave no gap. A negative
  // cabinOffset moves the cabin towards the rear.
  MeshKit k;
  const float w = 0.32f;
  k.Box({0, 0.12f, 0}, {w, 0.1f, length}, paint);
  k.Box({0, 0.21f, cabinOffset}, {w * 0.86f, 0.09f, cabinLength}, p::kDarkGlass);
  // The painted roof is a little wider than the glass and starts at 0.252, just below the glass
  // top at 0.255, so it caps the cabin.
  k.Box({0, 0.258f, cabinOffset}, {w * 0.88f, 0.012f, cabinLength * 0.9f}, paint);
  k.Box({0, 0.12f, length / 2 - 0.01f}, {w * 0.9f, 0.03f, 0.02f}, p::kLaneWhite);  // lamps
  Wheels(k, w / 2, length / 2);
  return k.Build();
}

MeshPtr Pickup(Color paint) {
  MeshKit k;
  const float w = 0.32f, l = 0.6f;
  k.Box({0, 0.12f, 0}, {w, 0.1f, l}, paint);
  k.Box({0, 0.21f, 0.1f}, {w * 0.86f, 0.09f, 0.18f}, p::kDarkGlass);
  // Spans y 0.17 to 0.23, resting on the body's top, and ends at z = -0.03, behind the cabin that
  // starts at 0.01.
  k.Box({0, 0.2f, -0.16f}, {w, 0.06f, 0.26f}, p::kWood);  // the bed's load
  Wheels(k, w / 2, l / 2);
  return k.Build();
}

MeshPtr Van(Color paint) {
  MeshKit k;
  const float w = 0.32f, l = 0.6f;
  // The tall box stops 0.06 short of the front, at z = 0.24. The windscreen and the low nose below
  // fill that space, and the nose ends at 0.3, the full half length.
  k.Box({0, 0.17f, -0.03f}, {w, 0.2f, l - 0.06f}, paint);
  k.Box({0, 0.2f, l / 2 - 0.05f}, {w * 0.9f, 0.1f, 0.06f}, p::kDarkGlass);
  k.Box({0, 0.1f, l / 2 - 0.03f}, {w, 0.06f, 0.06f}, paint);
  Wheels(k, w / 2, l / 2);
  return k.Build();
}

MeshPtr FireEngine() {
  MeshKit k;
  const float w = 0.34f, l = 0.66f;
  k.Box({0, 0.17f, 0}, {w, 0.2f, l}, p::kFireRed);
  k.Box({0, 0.22f, l / 2 - 0.06f}, {w * 0.9f, 0.08f, 0.08f}, p::kDarkGlass);
  k.Box({0, 0.28f, -0.05f}, {0.1f, 0.03f, 0.48f}, p::kMetal);  // the ladder
  // Five rungs from z = -0.25 to 0.15, centred on -0.05 like the ladder. Move both together.
  for (int i = 0; i < 5; ++i)
    k.Box({0, 0.3f, -0.25f + 0.1f * float(i)}, {0.12f, 0.01f, 0.015f}, p::kTrim);
  k.Box({0, 0.29f, l / 2 - 0.1f}, {0.2f, 0.03f, 0.04f}, kLightBlue);
  // The extra 0.005 of width lets the stripe stand 0.0025 proud on each side. At equal width its
  // faces would coincide with the body's and flicker.
  k.Box({0, 0.1f, 0}, {w + 0.005f, 0.02f, l - 0.1f}, p::kTrim);  // the white stripe
  Wheels(k, w / 2, l / 2);
  return k.Build();
}

MeshPtr PoliceCar() {
  MeshKit k;
  const float w = 0.32f, l = 0.6f;
  k.Box({0, 0.12f, 0}, {w, 0.1f, l}, p::kWhite);
  k.Box({0, 0.12f, 0}, {w + 0.005f, 0.04f, l * 0.5f}, p::kPoliceNavy);  // door band
  k.Box({0, 0.21f, -0.02f}, {w * 0.86f, 0.09f, 0.3f}, p::kDarkGlass);
  k.Box({0, 0.258f, -0.02f}, {w * 0.88f, 0.012f, 0.27f}, p::kPoliceNavy);
  // Two 0.08 wide halves centred at x = -0.05 and 0.05 leave a 0.02 gap between the colours.
  k.Box({-0.05f, 0.28f, -0.02f}, {0.08f, 0.03f, 0.06f}, p::kPoliceBlue);  // light bar
  k.Box({0.05f, 0.28f, -0.02f}, {0.08f, 0.03f, 0.06f}, p::kCrossRed);
  Wheels(k, w / 2, l / 2);
  return k.Build();
}

MeshPtr Ambulance() {
  MeshKit k;
  const float w = 0.34f, l = 0.64f;
  // This box ends at z = 0.2 and the cab starts at 0.18, so the two overlap and no slit shows
  // between them.
  k.Box({0, 0.19f, -0.06f}, {w, 0.24f, l - 0.12f}, p::kWhite);     // the box
  k.Box({0, 0.13f, l / 2 - 0.07f}, {w, 0.12f, 0.14f}, p::kWhite);  // the cab
  k.Box({0, 0.21f, l / 2 - 0.1f}, {w * 0.9f, 0.06f, 0.06f}, p::kDarkGlass);
  // Red crosses on the roof and both sides.
  k.Box({0, 0.315f, -0.06f}, {0.16f, 0.01f, 0.05f}, p::kCrossRed);
  k.Box({0, 0.315f, -0.06f}, {0.05f, 0.01f, 0.16f}, p::kCrossRed);
  // The crosses are centred on the side planes, so half of their 0.01 thickness stands out from
  // the wall.
  for (float x : {-w / 2, w / 2}) {
    k.Box({x, 0.2f, -0.06f}, {0.01f, 0.05f, 0.15f}, p::kCrossRed);
    k.Box({x, 0.2f, -0.06f}, {0.01f, 0.15f, 0.05f}, p::kCrossRed);
  }
  k.Box({0, 0.32f, l / 2 - 0.12f}, {0.18f, 0.03f, 0.04f}, kLightBlue);
  Wheels(k, w / 2, l / 2);
  return k.Build();
}

MeshPtr GarbageTruck() {
  MeshKit k;
  const float w = 0.34f, l = 0.66f;
  k.Box({0, 0.14f, l / 2 - 0.08f}, {w, 0.14f, 0.16f}, kGarbageGreen);  // the cab
  k.Box({0, 0.21f, l / 2 - 0.09f}, {w * 0.9f, 0.06f, 0.08f}, p::kDarkGlass);
  k.Box({0, 0.2f, -0.09f}, {w, 0.26f, l - 0.2f}, p::kMetal);  // the bin
  k.Box({0, 0.2f, -0.09f}, {w + 0.005f, 0.05f, l - 0.24f}, kGarbageGreen);
  // Reaches z = -0.33, 0.01 behind the bin and exactly the truck's half length.
  k.Box({0, 0.18f, -l / 2 + 0.02f}, {w * 0.9f, 0.2f, 0.04f}, p::kDarkMetal);  // the hopper
  Wheels(k, w / 2, l / 2);
  return k.Build();
}

// The template starts inert: gravity off, both colliders disabled and the visual hidden. These
// must be switched on before the car can be seen, bump into anything or rest on the road.
TemplatePtr Vehicle(const std::string& name, MeshPtr body) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  t->layer = kCarLayer;
  t->tag = game::kUntaggedTag;
  t->Add<engine::RigidBody>([](engine::RigidBody& rb) {
    rb.mass = kCarMass;
    rb.drag = kCarDrag;
    rb.angularDrag = kCarAngularDrag;
    rb.useGravity = false;  // until the car's spot is free
    // Only turning about the vertical axis stays free, so the sphere slides upright instead of
    // rolling the body over.
    rb.freezeRotationX = rb.freezeRotationZ = true;
  });
  t->Add<engine::SphereCollider>([](engine::SphereCollider& c) {
    c.radius = kCarRadius;
    // Raised by its own radius, the sphere spans y 0 to 0.52 and touches the road at the car's
    // origin.
    c.center = {0, kCarRadius, 0};
    c.enabled = false;
  });
  t->Add<engine::BoxCollider>([](engine::BoxCollider& c) {
    // At 0.8 long it leaves 0.07 beyond each end of the longest body, which is 0.66.
    c.size = {0.5f, 0.7f, 0.8f};  // the spot that must be free of other cars
    c.center = {0, 0.35f, 0};
    c.enabled = false;
  });
  // Must name the same layer as t->layer above, or the look-ahead would miss other cars.
  t->Add<game::CarAI>([](game::CarAI& ai) { ai.carmask = engine::LayerBit(kCarLayer); });
  t->Add<game::CarController>([](game::CarController& c) {
    c.power = kCarPower;
    c.torque = kCarTorque;
    c.maxSpeed = kCarMaxSpeed;
    c.carmask = engine::LayerBit(kCarLayer);
  });
  // At z = 0.28 this point lies 0.02 in front of the sphere, so a ray starting here does not begin
  // inside the car's own sphere.
  t->Child("RaycastStart").At({0, kCarRadius, kCarRadius + 0.02f});
  auto& visual = t->Child("Visual");
  visual.active = false;
  // The lambda holds the mesh pointer by value, which keeps the mesh alive with the template and
  // shares it between instances.
  visual.Add<engine::MeshRenderer>([body](engine::MeshRenderer& r) {
    r.mesh = body;
    r.material = BodyMaterial();
  });
  return t;
}

}  // namespace

void AddVehicles(TemplateLibrary& library) {
  const MeshPtr cars[] = {CarBody(kCarRed, 0.6f, 0.3f, -0.03f),
                          CarBody(kCarYellow, 0.52f, 0.26f, -0.06f), Van(kCarBlue),
                          Pickup(kCarGreen)};
  // Meshes and names are paired by index, so a new car needs its entry at the same place in
  // kCarTemplates and a higher loop bound.
  for (int i = 0; i < 4; ++i) library.Add(kCarTemplates[i], Vehicle(kCarTemplates[i], cars[i]));
  // The null holds index 3, so that the garbage truck stays at index 4 as in kServiceTemplates.
  // The loop adds nothing for it.
  const MeshPtr services[] = {FireEngine(), PoliceCar(), Ambulance(), nullptr, GarbageTruck()};
  for (int i = 0; i < 5; ++i)
    if (services[i]) library.Add(kServiceTemplates[i], Vehicle(kServiceTemplates[i], services[i]));
}

}  // namespace content
