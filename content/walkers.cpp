// Walkers: a few body shapes and clothes colours, small enough for the pavements.
#include "content/materials.h"
#include "content/mesh_kit.h"
#include "content/palette.h"
#include "content/roads.h"
#include "content/template_families.h"
#include "content/vehicles.h"
#include "engine/render/mesh_renderer.h"
#include "traffic/ai_agent.h"

namespace content {

namespace {

constexpr Color kSkin = Color::Rgb8(226, 184, 150);
constexpr Color kSkinDark = Color::Rgb8(150, 104, 76);
constexpr Color kTrousers = Color::Rgb8(54, 62, 88);
constexpr float kWalkerSpeed = 0.3f;  // world units per second
// The director sets a walker's origin at 0.05; the pavement's top is higher.
constexpr float kFeet = kPavementTop - 0.05f;

struct Build {
  float height, width;
  Color shirt, skin;
};

MeshPtr Person(const Build& b) {
  MeshKit k;
  const float legs = b.height * 0.45f, body = b.height * 0.35f, head = b.height * 0.13f;
  // Each leg covers 0.05 to 0.45 of the width from the middle, which leaves a gap between the legs
  // and keeps them inside the body's 0.5.
  k.Box({-b.width * 0.25f, kFeet + legs / 2, 0}, {b.width * 0.4f, legs, b.width * 0.45f},
        kTrousers);
  k.Box({b.width * 0.25f, kFeet + legs / 2, 0}, {b.width * 0.4f, legs, b.width * 0.45f}, kTrousers);
  k.Box({0, kFeet + legs + body / 2, 0}, {b.width, body, b.width * 0.6f}, b.shirt);
  // Lifting the head by 0.9 of its radius rather than all of it sinks it slightly into the
  // shoulders, so no gap shows.
  k.Ball({0, kFeet + legs + body + head * 0.9f, 0}, head, b.skin, Vec3(1), 3, 6);
  return k.Build();
}

}  // namespace

void AddWalkers(TemplateLibrary& library) {
  // In the order of kWalkerTemplates, which names them by index: the 0.2 tall build is
  // walker.child.
  const Build builds[] = {{0.3f, 0.09f, Color::Rgb8(220, 80, 70), kSkin},
                          {0.3f, 0.12f, Color::Rgb8(70, 150, 220), kSkinDark},
                          {0.2f, 0.08f, Color::Rgb8(250, 200, 60), kSkin},
                          {0.32f, 0.11f, Color::Rgb8(120, 190, 100), kSkinDark}};
  for (int i = 0; i < 4; ++i) {
    auto t = std::make_shared<engine::ObjectTemplate>(kWalkerTemplates[i]);
    t->Add<game::AiAgent>([](game::AiAgent& a) { a.speed = kWalkerSpeed; });
    // Built once per template, outside the lambda, so that walkers of one kind share a mesh.
    const MeshPtr mesh = Person(builds[i]);
    t->Add<engine::MeshRenderer>([mesh](engine::MeshRenderer& r) {
      r.mesh = mesh;
      r.material = BodyMaterial();
      r.castShadows = false;
    });
    library.Add(kWalkerTemplates[i], t);
  }
}

}  // namespace content
