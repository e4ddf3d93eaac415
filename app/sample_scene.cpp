// The engine sample scene and the render-benchmark scene.
#include "app/sample_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/random.h"
#include "engine/render/render_state.h"
#include "engine/scene/object_template.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "extras/edit_values.h"
#include "extras/fps_text.h"
#include "extras/movement.h"
#include "extras/rotator.h"

namespace app {

using namespace engine;

namespace {

// A short two-note chime, made once.
AudioClipPtr MakeChime() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "chime";
  // 0.6 s of sound; the buffer holds two samples for each of these steps, left and right.
  const int n = AudioClip::kRate * 6 / 10;
  clip->samples.resize(std::size_t(n) * 2);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / AudioClip::kRate;
    // The second, higher note takes over after 0.12 s and runs to the end.
    const double f = t < 0.12 ? 880.0 : 1318.5;
    const double start = t < 0.12 ? 0.0 : 0.12;
    // Each note rises from silence in 2.5 ms (400 per second up to 1), which avoids a click, and
    // then dies away exponentially. Time counts from the note's own start.
    const double env = std::exp(-(t - start) * 7.0) * std::min(1.0, (t - start) * 400);
    const double s = (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t)) * env;
    // The two sines add up to at most 1.3, which 0.35 brings to about 0.46, so the clamp is only a
    // guard against overflow of the 16-bit sample.
    const auto v = std::int16_t(std::clamp(s * 0.35, -1.0, 1.0) * 32767);
    clip->samples[std::size_t(i) * 2] = clip->samples[std::size_t(i) * 2 + 1] = v;
  }
  return clip;
}

// Adds to the current yaw in proportion to the frame's time, so the speed does not depend on the
// frame rate: 45 degrees per second is a full turn in 8 s.
struct Spin : Component {
  float degreesPerSecond = 45;
  void Update() override {
    object().SetLocalYaw(object().localEulerAngles().y + degreesPerSecond * engine().time().deltaTime);
  }
};

// Circles the camera around a point, looking at it.
struct Orbit : Component {
  Vec3 focus{0};
  float radius = 40, height = 28, degreesPerSecond = 6, angle = 200;
  void Update() override {
    // At the default 6 degrees per second a round takes a minute. The angle is never wrapped, as
    // sine and cosine do not need it.
    angle += degreesPerSecond * engine().time().deltaTime;
    const float a = glm::radians(angle);
    object().SetPosition(focus + Vec3(std::sin(a) * radius, height, std::cos(a) * radius));
    // Comes after the move, because the direction depends on the new position.
    object().LookAt(focus);
  }
};

SceneObject& MakeCamera(Engine& e, const Vec3& focus, float radius, float height) {
  SceneObject& cam = e.scene().Create("Main Camera");
  cam.AddComponent<Camera>().fieldOfView = 50;
  auto& orbit = cam.AddComponent<Orbit>();
  orbit.focus = focus;
  orbit.radius = radius;
  orbit.height = height;
  // Places the camera right away, after the fields are set; otherwise it would stay at its initial
  // position until the first update.
  orbit.Update();
  return cam;
}

void MakeSun(Engine& e) {
  SceneObject& sun = e.scene().Create("Sun");
  sun.SetLocalEulerAngles({50, 30, 0});
  sun.AddComponent<Light>().intensity = 1.1f;
}

void MakeGround(Engine& e, float size) {
  SceneObject& ground = e.scene().Create("Ground");
  auto& r = ground.AddComponent<MeshRenderer>();
  r.mesh = meshes::Quad(size, size);
  r.material = MakeMaterial(Color::Rgb8(118, 168, 92));
  r.castShadows = false;
  auto& c = ground.AddComponent<BoxCollider>();
  c.size = {size, 0.2f, size};
  // The box is 0.2 thick and centred at -0.1, so its top lies at y = 0, where the houses and the
  // tower stand.
  c.center = {0, -0.1f, 0};
}

MeshPtr HouseMesh() {
  using meshes::MeshPart;
  const Mat4 I(1);
  // Merged into one mesh, so a house body is one renderer with one material, and the colours come
  // from the parts. The walls reach from y 0 to 2 and the roof from 2 to 3.4.
  return meshes::Merge({
      MeshPart{meshes::Box({3, 2, 3}), glm::translate(I, {0, 1, 0}), Color::Rgb8(236, 226, 205)},
      MeshPart{meshes::Prism({3.4f, 1.4f, 3.4f}), glm::translate(I, {0, 2.7f, 0}),
               Color::Rgb8(190, 72, 58)},
      MeshPart{meshes::Box({0.7f, 1.2f, 0.1f}), glm::translate(I, {0, 0.6f, 1.5f}),
               Color::Rgb8(110, 76, 50)},
  });
}

ObjectTemplate HouseTemplate() {
  ObjectTemplate t("House");
  auto mesh = HouseMesh();
  auto mat = MakeMaterial({1, 1, 1, 1});
  // The lambda holds the shared mesh and material, so each house made from the template uses the
  // same two objects.
  t.Add<MeshRenderer>([mesh, mat](MeshRenderer& r) {
    r.mesh = mesh;
    r.material = mat;
  });
  t.Add<BoxCollider>([](BoxCollider& c) {
    // As high as walls and roof together, 0 to 3.4, but a plain box: a ball lands on its flat top
    // and not on the slope of the roof.
    c.size = {3, 3.4f, 3};
    c.center = {0, 1.7f, 0};
  });
  // Lit windows: an emission material shared by every house.
  auto glow = MakeMaterial(Color::Rgb8(60, 70, 90), Color(1.0f, 0.8f, 0.4f));
  auto window = meshes::Box({0.6f, 0.5f, 0.05f});
  // The front wall is at z 1.5. A pane 0.05 thick centred at 1.52 stands out by 0.045, so the two
  // surfaces do not flicker into each other.
  for (float x : {-0.8f, 0.8f})
    t.Child("Window").At({x, 1.3f, 1.52f}).Add<MeshRenderer>([window, glow](MeshRenderer& r) {
      r.mesh = window;
      r.material = glow;
      r.castShadows = false;
    });
  return t;
}

// A null parent makes a top-level widget. Position and size are relative to the anchor, so the
// negative y values used below go down from a top anchor.
SceneObject& MakeWidget(Engine& e, const std::string& name, SceneObject* parent, Vec2 anchor,
                        Vec2 pivot, Vec2 pos, Vec2 size) {
  SceneObject& o = e.scene().Create(name, parent);
  o.AddComponent<UiRect>().Anchor(anchor, pivot, pos, size);
  return o;
}

// Low-poly clouds drifting over the scene, and a vane turning on the tower.
void MakeDecoration(Engine& e) {
  const Mat4 I(1);
  auto cloudMesh = meshes::Merge({
      {meshes::Sphere(2.2f, 6, 10), glm::scale(I, {1.4f, 0.6f, 1}), Color(1, 1, 1)},
      {meshes::Sphere(1.6f, 6, 10), glm::translate(I, {2.4f, -0.2f, 0.3f}), Color(1, 1, 1)},
      {meshes::Sphere(1.4f, 6, 10), glm::translate(I, {-2.6f, -0.3f, -0.2f}), Color(1, 1, 1)},
  });
  auto cloudMat = MakeMaterial(Color(1, 1, 1), Color(0.25f, 0.25f, 0.25f));
  const Vec3 starts[] = {{-14, 16, -8}, {8, 19, 4}};
  // Both clouds share one mesh and one material.
  for (const Vec3& at : starts) {
    SceneObject& cloud = e.scene().Create("Cloud");
    cloud.SetPosition(at);
    auto& r = cloud.AddComponent<MeshRenderer>();
    r.mesh = cloudMesh;
    r.material = cloudMat;
    cloud.AddComponent<game::Movement>().movementVector = {0.8f, 0, 0.3f};
  }
  SceneObject& vane = e.scene().Create("Vane");
  // Same x and z as the tower in BuildSampleScene, just above the tip of its roof at 8.2, so the
  // two positions must change together.
  vane.SetPosition({6, 8.6f, -6});
  auto& vr = vane.AddComponent<MeshRenderer>();
  vr.mesh = meshes::Box({2.2f, 0.25f, 0.12f});
  vr.material = MakeMaterial(Color::Rgb8(230, 190, 70), Color(0.3f, 0.22f, 0.05f));
  vane.AddComponent<game::Rotator>().rotateAmmount = {0, 3, 0};
}

// The frame-rate readout in the top-right corner, and the live post-processing values.
void MakeDisplayHelpers(Engine& e) {
  SceneObject& fps = MakeWidget(e, "FPS", nullptr, {1, 1}, {1, 1}, {-24, -20}, {160, 36});
  auto& text = fps.AddComponent<Text>();
  text.align = HAlign::Right;
  text.fontSize = 26;
  text.bold = true;
  fps.AddComponent<game::FPStext>();
  SceneObject& look = e.scene().Create("Post-processing values");
  // Copies the values as they are when the scene is built; main has applied the command-line
  // options by then.
  look.AddComponent<game::EditValues>().CopyFrom(e.render().postProcess);
}

}  // namespace

void BuildSampleScene(Engine& e) {
  e.render().sky = std::make_shared<SkyMaterial>();
  MakeCamera(e, {0, 0, 0}, 34, 22);
  MakeSun(e);
  MakeGround(e, 80);

  ObjectTemplate house = HouseTemplate();
  // Five houses in a row at x -12, -6, 0, 6 and 12, each turned 90 degrees further than the one
  // before.
  for (int i = 0; i < 5; ++i)
    e.scene().Instantiate(house, {-12.f + i * 6.f, 0, 6}, float(i * 90));

  SceneObject& tower = e.scene().Create("Tower");
  tower.SetPosition({6, 0, -6});
  auto& tr = tower.AddComponent<MeshRenderer>();
  // The cylinder ends at y 6, where the cone begins.
  tr.mesh = meshes::Merge({
      {meshes::Cylinder(1.2f, 6, 20), glm::translate(Mat4(1), {0, 3, 0}), Color::Rgb8(200, 205, 215)},
      {meshes::Cone(1.6f, 2.2f, 20), glm::translate(Mat4(1), {0, 7.1f, 0}), Color::Rgb8(70, 110, 190)},
  });
  tr.material = MakeMaterial({1, 1, 1, 1});

  SceneObject& spinner = e.scene().Create("Spinner");
  spinner.SetPosition({-6, 1.5f, -6});
  auto& sr = spinner.AddComponent<MeshRenderer>();
  sr.mesh = meshes::Box({2, 2, 2});
  sr.material = MakeMaterial(Color::Rgb8(240, 180, 60), Color(0.15f, 0.1f, 0));
  spinner.AddComponent<Spin>();

  // Made once, out here, so that each click adds a ball without building another mesh or material.
  auto ballMesh = meshes::Sphere(0.8f, 10, 18);
  auto ballMat = MakeMaterial(Color::Rgb8(80, 150, 230));

  // Widgets: a panel with marked-up text, a fill bar driven by a slider, a button.
  SceneObject& panel = MakeWidget(e, "Panel", nullptr, {0, 1}, {0, 1}, {24, -24}, {380, 250});
  panel.AddComponent<Panel>();
  auto& title = MakeWidget(e, "Title", &panel, {0, 1}, {0, 1}, {20, -14}, {340, 40})
                    .AddComponent<Text>();
  title.text = "Pomerin engine sample";
  title.fontSize = 28;
  title.bold = true;
  auto& status = MakeWidget(e, "Status", &panel, {0, 1}, {0, 1}, {20, -56}, {340, 32})
                     .AddComponent<Text>();
  status.text = "Power <color=green>+120</color>  Water <color=red>-15</color>  <color=#ffd54a>$15,000</color>";
  status.fontSize = 20;

  SceneObject& barBack = MakeWidget(e, "Bar", &panel, {0, 1}, {0, 1}, {20, -104}, {340, 22});
  auto& back = barBack.AddComponent<Image>();
  back.color = Color(0, 0, 0, 0.35f);
  back.cornerRadius = 6;
  auto& fill = MakeWidget(e, "Fill", &barBack, {0, 0}, {0, 0}, {0, 0}, {0, 0}).AddComponent<Image>();
  // Stretch replaces the zero size given above and makes the fill follow its bar.
  fill.rect().Stretch();
  fill.color = Color::Rgb8(90, 200, 110);
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.6f;
  fill.cornerRadius = 6;

  auto& slider = MakeWidget(e, "Slider", &panel, {0, 1}, {0, 1}, {20, -146}, {340, 28})
                     .AddComponent<Slider>();
  // Set before the listener is attached, so the fill gets its starting 0.6 by hand above; keep the
  // two numbers equal.
  slider.SetValue(0.6f);
  // A plain pointer, valid because the fill and the slider both belong to the same panel.
  Image* fillPtr = &fill;
  slider.onValueChanged.push_back([fillPtr](float v) { fillPtr->fillAmount = v; });

  auto& button = MakeWidget(e, "Button", &panel, {0, 1}, {0, 1}, {20, -190}, {200, 44})
                     .AddComponent<Button>();
  button.label = "Drop a ball";
  AudioClipPtr chime = MakeChime();
  Engine* ep = &e;
  // Copies the shared pointers, since the locals are gone when a click comes. The engine is held
  // by a plain pointer and has to outlive the button.
  button.AddListener([ep, chime, ballMesh, ballMat] {
    SceneObject& ball = ep->scene().Create("Ball");
    // The place comes from the engine's own random generator, which --seed sets.
    ball.SetPosition({ep->random().Range(-8.f, 8.f), 14, ep->random().Range(-4.f, 4.f)});
    auto& r = ball.AddComponent<MeshRenderer>();
    r.mesh = ballMesh;
    r.material = ballMat;
    // Equal to the radius of the ball's mesh, so it touches things where it appears to.
    ball.AddComponent<SphereCollider>().radius = 0.8f;
    ball.AddComponent<RigidBody>().mass = 1;
    ep->audio().PlayClipAtPoint(chime, ball.position());
  });
  // One ball is already in the air, so a still frame shows physics at work.
  button.Click();

  MakeDecoration(e);
  MakeDisplayHelpers(e);
}

void BuildBenchScene(Engine& e, int objects) {
  // The smallest square grid that holds the objects: 50 gives a side of 8 with 64 cells, the last
  // ones left empty. half is then 8 * 2.5 / 2 = 10.
  const int side = int(std::ceil(std::sqrt(double(objects))));
  const float spacing = 2.5f;
  const float half = side * spacing / 2;
  // Radius and height grow with the grid, 11 and 8 for a side of 8, to suit its size. The faster
  // orbit shows more directions in a short run.
  MakeCamera(e, {0, 0, 0}, half * 1.1f, half * 0.8f).GetComponent<Orbit>()->degreesPerSecond = 20;
  MakeSun(e);
  MakeGround(e, side * spacing + 20);
  const std::vector<MeshPtr> shapes = {HouseMesh(), meshes::Box({1.6f, 2.4f, 1.6f}),
                                       meshes::Cylinder(0.8f, 2, 10), meshes::Cone(0.9f, 2.2f, 10)};
  const std::vector<MaterialPtr> mats = {MakeMaterial({1, 1, 1, 1}),
                                         MakeMaterial(Color::Rgb8(120, 160, 220)),
                                         MakeMaterial(Color::Rgb8(220, 200, 120))};
  for (int i = 0; i < objects; ++i) {
    SceneObject& o = e.scene().Create("Bench");
    // Fills row by row. With a side of 8, object 10 is in column 2 of row 1, at x 5 - 10 = -5 and
    // z 2.5 - 10 = -7.5.
    o.SetPosition({(i % side) * spacing - half, 0, (i / side) * spacing - half});
    // 37 and 360 share no factor, so 360 objects in a row all get different angles, and the same
    // ones in each run.
    o.SetYaw(float((i * 37) % 360));
    o.SetLocalScale(Vec3(0.5f));
    auto& r = o.AddComponent<MeshRenderer>();
    // Four shapes against three materials run through all 12 pairs before they repeat, so the
    // renderer gets a fixed mix that is the same in each run.
    r.mesh = shapes[std::size_t(i) % shapes.size()];
    r.material = mats[std::size_t(i) % mats.size()];
  }
}

}  // namespace app
