// The city world with colliders, ground and camera for the input tests.
#include "input/input_fixture.h"

#include "construction/construction_manager.h"
#include "construction/props_manager.h"
#include "content/controls.h"
#include "content/layers.h"
#include "content/tint.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "sim/resource_manager.h"

namespace game::testing {

namespace {

// A copy of the template with a box collider on its root, on a picking layer.
TemplatePtr Pickable(const TemplatePtr& base, int layer, engine::Vec3 size) {
  // The layer and the collider go onto a copy, so other holders of the base template do not get
  // them.
  auto t = std::make_shared<engine::ObjectTemplate>(*base);
  t->layer = layer;
  // The size is captured by value because the callback can outlive this call and its parameters.
  t->Add<engine::BoxCollider>([size](engine::BoxCollider& c) {
    c.size = size;
    // Raising the centre by half the height stands the box on the ground: a height of 2 gives a
    // centre at 1 and a span from 0 to 2.
    c.center = {0, size.y / 2, 0};
  });
  return t;
}

TemplatePtr Tinted(const char* name) {
  auto t = std::make_shared<engine::ObjectTemplate>(name);
  t->Add<engine::MeshRenderer>();
  t->Add<content::Tint>();
  return t;
}

// Replaces the prefabs in the content itself, so this has to happen before the city creates
// objects from them. Kind 0 gets a flat box on the road layer; other kinds get two units per cell,
// so a 2x2 variant has a box of 4 by 2 by 4.
void AddColliders(CityContent& c) {
  for (std::size_t kind = 0; kind < c.catalogue.classes.size(); ++kind)
    for (auto& level : c.catalogue.classes[kind].Leveller)
      for (auto& v : level.Binalar)
        v.prefab = kind == 0 ? Pickable(v.prefab, content::kRoadLayer, {2, 0.2f, 2})
                             : Pickable(v.prefab, content::kBuildingLayer,
                                        {2.f * float(v.Xsize), 2, 2.f * float(v.Zsize)});
  c.sitePrefab = Pickable(c.sitePrefab, content::kBuildingLayer, {2, 1, 2});
  for (Prop& p : c.propKinds) p.Prefab = Pickable(p.Prefab, content::kPropLayer, {1.5f, 2, 1.5f});
  // The cell and arrow templates carry a Tint because the placement feedback is shown, and read
  // back by tests, as a colour.
  c.placementCell = Tinted("cell");
  c.placementArrow = Tinted("arrow");
  c.coverageCircle = std::make_shared<engine::ObjectTemplate>("circle");
}

}  // namespace

void InputTest::SetUp() {
  CityTest::SetUp();
  // Must come before StartCity, or the objects created there would lack colliders and taps would
  // miss them.
  AddColliders(content_);
  StartCity();
  ClearProps();
  engine::SceneObject& ground = engine_->scene().Create("Ground");
  ground.layer = content::kGroundLayer;
  auto& box = ground.AddComponent<engine::BoxCollider>();
  // Cell centres run from 0 to 62 and a cell is 2 wide, so the box spans -1 to 63 on both axes.
  // Its top lies exactly at height 0.
  box.size = {64, 1, 64};
  box.center = {31, -0.5f, 31};
  camera_ = &engine_->scene().Create("Main Camera");
  auto& cam = camera_->AddComponent<engine::Camera>();
  cam.fieldOfView = 45;
  camera_->SetPosition(content::controls::kDefaultCameraPosition);
  camera_->SetLocalEulerAngles({60, 0, 0});
  input().mainCamera = {camera_->handle(), &cam};
  Frames(1);
}

void InputTest::TearDown() {
  // The totals are static and tests write to them, for instance Unemployment, so they would leak
  // into the next test of the process.
  ResourceManager::ResetTotals();
  CityTest::TearDown();
}

// Projects with the current display size, so a point has to be computed again after the display is
// resized. The depth is dropped.
engine::Vec2 InputTest::ScreenOf(const engine::Vec3& world) const {
  const engine::Vec3 s =
      camera_->GetComponent<engine::Camera>()->WorldToScreenPoint(world, engine_->display());
  return {s.x, s.y};
}

void InputTest::Press(const engine::Vec2& at) {
  events().MovePointer(at);
  events().PressPointer();
  Frames(1);
}

void InputTest::MoveTo(const engine::Vec2& at) {
  events().MovePointer(at);
  Frames(1);
}

void InputTest::Release(const engine::Vec2& at) {
  events().MovePointer(at);
  events().ReleasePointer();
  Frames(1);
}

// Orders the building, lets 120 seconds pass and runs a frame in which the due job completes. The
// lookup comes last, because it should return the finished structure; a job longer than 120
// seconds would still be under construction.
StructurePtr InputTest::Finished(int kind, int level, int index, int x, int z) {
  Order(kind, level, index, x, z);
  AdvanceClock(std::chrono::seconds(120));
  Frames(1);
  return city().GetStructureFromPosition({x, z});
}

void InputTest::PutProp(int kind, int x, int z) {
  world_.propsManager->PlaceProp(kind, {x, z});
  // The placed prop and the city's record of it are two separate things, and both are written here
  // to keep them in step.
  city().PropsList.push_back({x, z, kind});
}

}  // namespace game::testing
