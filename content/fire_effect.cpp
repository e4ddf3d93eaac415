// The fire over a burning building, built in code: the flames, smoke, sparks and ground glow.
#include "content/fire_effect.h"

#include <algorithm>
#include <cmath>

#include "content/materials.h"
#include "content/mesh_kit.h"
#include "content/template_families.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"

namespace content {

namespace {

// The sun's intensity by day and at night (the calendar's values): the glow follows it.
constexpr float kDaySun = 1.1f, kNightSun = 0.2f;
constexpr float kDayGlow = 0.3f;      // opacity of the glow in full daylight
constexpr float kGlowHeight = 0.04f;  // world units above the ground, over the roads
constexpr float kSmokeRise = 5.5f;    // world units a puff climbs over its life
constexpr float kSmokeDrift = 1.8f;   // and how far downwind (+x) it goes meanwhile

MeshPtr FlameMesh(Color color) {
  MeshKit k;
  k.Cone({0, 0.31f, 0}, 0.24f, 0.62f, color, 6);
  return k.Build();
}

MeshPtr PuffMesh(Color color) {
  MeshKit k;
  k.Ball({0, 0, 0}, 0.35f, color, Vec3(1), 4, 7);
  return k.Build();
}

// Rings of falling opacity: each disc adds a little, so the centre glows most.
MeshPtr GlowMesh() {
  MeshKit k;
  constexpr int kRings = 7;
  for (int i = 0; i < kRings; ++i) {
    const float f = float(i) / float(kRings - 1);  // 0 outermost .. 1 innermost
    k.Cylinder({0, 0.004f * float(i), 0}, 4.4f - 3.4f * f, 0.003f,
               {1.f, 0.42f + 0.25f * f, 0.1f + 0.1f * f, 0.09f}, 32);
  }
  return k.Build();
}

void AddPart(engine::ObjectTemplate& t, const char* name, Vec3 at, float scale, MeshPtr mesh,
             engine::MaterialPtr material) {
  auto& part = t.Child(name);
  part.At(at).Scaled(Vec3(scale));
  part.Add<engine::MeshRenderer>([mesh, material](engine::MeshRenderer& r) {
    r.mesh = mesh;
    r.material = material;
    r.castShadows = false;
  });
}

void AddFireEffectTemplate(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("needs.fire_effect");
  t->At({0, -0.8f, 0});  // from the needs panel, which floats above the roof, down onto it
  t->Add<FireFlicker>();
  // Tall red and orange tongues at the back, short yellow ones in front: the camera looks
  // north, so each colour shows.
  const MeshPtr red = FlameMesh(Color::Rgb8(235, 70, 25)),
                orange = FlameMesh(Color::Rgb8(255, 130, 25)),
                yellow = FlameMesh(Color::Rgb8(255, 215, 70));
  struct Flame {
    Vec3 at;
    float scale;
    const MeshPtr& mesh;
  };
  const Flame flames[] = {{{0, 0, 0.3f}, 3.3f, red},          {{0.45f, 0, 0.35f}, 2.6f, orange},
                          {{-0.45f, 0, 0.3f}, 2.8f, orange},  {{0.2f, 0, -0.05f}, 2.3f, orange},
                          {{-0.25f, 0, -0.1f}, 2.1f, red},    {{0.45f, 0, -0.4f}, 1.5f, yellow},
                          {{-0.4f, 0, -0.45f}, 1.4f, yellow}, {{0, 0, -0.35f}, 1.8f, yellow}};
  for (const Flame& f : flames) AddPart(*t, "Flame", f.at, f.scale, f.mesh, FlameMaterial());
  const MeshPtr dark = PuffMesh(Color::Rgb8(66, 64, 66)),
                grey = PuffMesh(Color::Rgb8(108, 104, 106));
  for (int i = 0; i < 8; ++i)
    AddPart(*t, "Smoke", {0.1f, 1.4f, 0.35f}, 1, i % 2 ? grey : dark, BodyMaterial());
  MeshKit sparkKit;
  sparkKit.Box({0, 0, 0}, Vec3(0.09f), Color::Rgb8(255, 225, 110));
  const MeshPtr spark = sparkKit.Build();
  for (int i = 0; i < 10; ++i) AddPart(*t, "Spark", {0, 0.5f, 0}, 1, spark, FlameMaterial());
  AddPart(*t, "Glow", {0, 0, 0}, 1, GlowMesh(), FireGlowMaterial());
  library.Add("needs.fire_effect", t);
}

float Cycle(float t) { return t - std::floor(t); }

}  // namespace

void AddFireEffect(TemplateLibrary& library) { AddFireEffectTemplate(library); }

float FireFlicker::GlowFor(float sunIntensity) {
  const float dark = std::clamp((kDaySun - sunIntensity) / (kDaySun - kNightSun), 0.f, 1.f);
  return kDayGlow + (1 - kDayGlow) * dark;
}

void FireFlicker::Start() {
  for (auto* child : object().children()) {
    Role role = Role::kFlame;
    if (child->name == "Smoke") role = Role::kSmoke;
    if (child->name == "Spark") role = Role::kSpark;
    if (child->name == "Glow") role = Role::kGlow;
    parts_.push_back({child->handle(), child->localPosition(), child->localScale(), role});
  }
  Update();
}

void FireFlicker::Update() {
  const engine::Light* sun = engine().render().sun.get();
  FireGlowMaterial()->color.a = GlowFor(sun ? sun->intensity : kNightSun);
  Pose(engine().time().time);
}

void FireFlicker::Pose(double time) {
  const float t = float(std::fmod(time, 1000.0));  // keeps the sines precise in long games
  const float rootHeight = object().position().y;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const Part& part = parts_[i];
    engine::SceneObject* o = part.object.get();
    if (!o) continue;
    const float k = float(i);
    switch (part.role) {
      case Role::kFlame: {
        const float flicker =
            0.16f * std::sin(t * 9.3f + k * 1.7f) + 0.07f * std::sin(t * 23.f + k);
        const float sway = 0.05f * std::sin(t * 6.1f + k * 2.3f);
        o->SetLocalPosition(part.position + Vec3(sway, 0, 0));
        o->SetLocalScale(part.scale * Vec3(1 - flicker * 0.4f, 1 + flicker, 1 - flicker * 0.4f));
        break;
      }
      case Role::kSmoke: {
        // Each puff rises and swells over its life, then starts again inside the flames; it
        // grows in at the start and shrinks away at the top instead of popping.
        const float life = Cycle(t * 0.2f + k * 0.125f);
        const float fade = std::min({1.f, life / 0.1f, (1 - life) / 0.25f});
        o->SetLocalPosition(part.position + Vec3(kSmokeDrift * life * life + 0.2f * std::sin(k),
                                                 kSmokeRise * life, 0.3f * life));
        o->SetLocalScale(part.scale * (0.6f + 1.7f * life) * fade);
        break;
      }
      case Role::kSpark: {
        const float life = Cycle(t * 0.7f + k * 0.29f);
        const float spread = 0.25f + 0.7f * life;
        o->SetLocalPosition(part.position + Vec3(spread * std::sin(k * 2.1f + t), 3.4f * life,
                                                 spread * std::cos(k * 1.3f)));
        o->SetLocalScale(part.scale * (1 - life));
        break;
      }
      case Role::kGlow:
        // On the ground under the roof, whatever the building's height.
        o->SetLocalPosition({part.position.x, kGlowHeight - rootHeight, part.position.z});
        o->SetLocalScale(part.scale * (1 + 0.05f * std::sin(t * 7.f) + 0.03f * std::sin(t * 17.f)));
        break;
    }
  }
}

}  // namespace content
