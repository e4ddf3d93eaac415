// The needs panel: seven code-drawn icons on dark rounded backs, and the 3D fire effect.
#include "content/needs_panel.h"

#include <cmath>

#include "content/materials.h"
#include "content/mesh_kit.h"
#include "content/palette.h"
#include "content/template_families.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace content {

using engine::Sprite;
using engine::SpritePtr;

namespace {

constexpr int kSpriteSize = 52;  // twice the drawn size keeps the edges smooth

SpritePtr IconBack() {
  auto s = std::make_shared<Sprite>(kSpriteSize, kSpriteSize);
  s->FillRoundedRect({1, 1}, {51, 51}, 11, {0.06f, 0.08f, 0.11f, 0.74f});
  return s;
}

SpritePtr NoPowerIcon() {
  auto s = IconBack();
  const Color bolt = Color::Rgb8(255, 214, 40);
  s->FillTriangle({32, 5}, {13, 30}, {29, 30}, bolt);
  s->FillTriangle({23, 22}, {39, 22}, {20, 47}, bolt);
  return s;
}

SpritePtr NoWaterIcon() {
  auto s = IconBack();
  const Color blue = Color::Rgb8(70, 160, 255);
  s->FillCircle({26, 31}, 12, blue);
  s->FillTriangle({26, 6}, {14.6f, 27}, {37.4f, 27}, blue);
  s->FillCircle({21, 32}, 3.5f, {1, 1, 1, 0.7f});
  return s;
}

SpritePtr FireIcon() {
  auto s = IconBack();
  const Color orange = Color::Rgb8(255, 120, 30), yellow = Color::Rgb8(255, 214, 60);
  s->FillCircle({26, 33}, 12, orange);
  s->FillTriangle({26, 5}, {14.4f, 30}, {37.6f, 30}, orange);
  s->FillTriangle({36, 12}, {30, 30}, {38.6f, 30}, orange);
  s->FillCircle({26, 37}, 6.5f, yellow);
  s->FillTriangle({26, 22}, {19.8f, 35}, {32.2f, 35}, yellow);
  return s;
}

SpritePtr PoliceIcon() {
  auto s = IconBack();
  const Color blue = Color::Rgb8(70, 130, 240);
  s->FillRoundedRect({13, 8}, {39, 30}, 4, blue);
  s->FillTriangle({13, 28}, {39, 28}, {26, 46}, blue);
  s->FillCircle({26, 24}, 6, Color::Rgb8(255, 214, 60));
  return s;
}

SpritePtr MedicalIcon() {
  auto s = IconBack();
  s->FillRoundedRect({10, 10}, {42, 42}, 7, {1, 1, 1, 1});
  const Color red = Color::Rgb8(226, 36, 40);
  s->FillRect({22, 14}, {30, 38}, red);
  s->FillRect({14, 22}, {38, 30}, red);
  return s;
}

SpritePtr ParkIcon() {
  auto s = IconBack();
  s->FillRect({23.5f, 30}, {28.5f, 45}, Color::Rgb8(150, 100, 60));
  const Color green = Color::Rgb8(90, 200, 80);
  s->FillCircle({26, 18}, 10, green);
  s->FillCircle({18, 27}, 8.5f, green);
  s->FillCircle({34, 27}, 8.5f, green);
  return s;
}

SpritePtr GarbageIcon() {
  auto s = IconBack();
  const Color grey = Color::Rgb8(176, 182, 190), dark = Color::Rgb8(110, 116, 124);
  s->FillRoundedRect({21, 8}, {31, 14}, 2, grey);
  s->FillRoundedRect({12, 12}, {40, 18}, 2, grey);
  s->FillTriangle({15, 19}, {37, 19}, {35, 45}, grey);
  s->FillTriangle({15, 19}, {35, 45}, {17, 45}, grey);
  for (float x : {21.f, 26.f, 31.f}) s->Line({x, 23}, {x, 41}, 2, dark);
  return s;
}

void AddNeedsPanelTemplate(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("needs.panel");
  const float width = kNeedIconCount * kNeedIconSize + (kNeedIconCount - 1) * kNeedIconGap;
  t->Add<engine::UiRect>([width](engine::UiRect& r) {
    r.Anchor({0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {width, kNeedIconSize});
    r.followWorld = true;
  });
  t->Add<IconRow>();
  const std::pair<const char*, SpritePtr> icons[] = {
      {"NoPower", NoPowerIcon()}, {"NoWater", NoWaterIcon()}, {"Fire", FireIcon()},
      {"Police", PoliceIcon()},   {"Medical", MedicalIcon()}, {"Park", ParkIcon()},
      {"Garbage", GarbageIcon()}};
  for (const auto& [name, sprite] : icons) {
    auto& icon = t->Child(name);
    icon.active = false;
    icon.Add<engine::UiRect>([](engine::UiRect& r) {
      r.Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Vec2(kNeedIconSize));
    });
    SpritePtr sp = sprite;
    icon.Add<engine::Image>([sp](engine::Image& image) {
      image.sprite = sp;
      image.raycastTarget = false;
    });
  }
  library.Add("needs.panel", t);
}

void AddFireEffectTemplate(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("needs.fire_effect");
  t->At({0, -0.8f, 0});  // from the needs panel, which floats above the roof, down onto it
  t->Add<FireFlicker>();
  const auto flame = [] {
    MeshKit k;
    k.Cone({0, 0.3f, 0}, 0.22f, 0.6f, Color::Rgb8(255, 110, 20), 7);
    k.Cone({0, 0.26f, 0}, 0.13f, 0.42f, Color::Rgb8(255, 220, 70), 6);
    return k.Build();
  }();
  const auto puff = [] {
    MeshKit k;
    k.Ball({0, 0, 0}, 0.16f, Color::Rgb8(84, 82, 84), Vec3(1), 4, 7);
    return k.Build();
  }();
  const Vec3 flames[] = {{0, 0, 0}, {0.28f, 0, 0.12f}, {-0.25f, 0, 0.18f}, {0.05f, 0, -0.28f},
                         {-0.2f, 0, -0.2f}};
  const float sizes[] = {1.9f, 1.3f, 1.4f, 1.1f, 1.0f};
  for (int i = 0; i < 5; ++i) {
    auto& f = t->Child("Flame");
    f.At(flames[i]).Scaled(Vec3(sizes[i]));
    f.Add<engine::MeshRenderer>([flame](engine::MeshRenderer& r) {
      r.mesh = flame;
      r.material = FlameMaterial();
      r.castShadows = false;
    });
  }
  for (int i = 0; i < 3; ++i) {
    auto& s = t->Child("Smoke");
    s.At({0.1f * float(i - 1), 0.9f, 0.05f * float(i)}).Scaled(Vec3(1.0f + 0.3f * float(i)));
    s.Add<engine::MeshRenderer>([puff](engine::MeshRenderer& r) {
      r.mesh = puff;
      r.material = BodyMaterial();
      r.castShadows = false;
    });
  }
  library.Add("needs.fire_effect", t);
}

}  // namespace

void IconRow::Update() {
  // Only the icons count: the fire effect is a child of the panel too.
  const auto& children = object().children();
  int active = 0;
  for (auto* icon : children) active += icon->activeSelf() && icon->GetComponent<engine::UiRect>();
  const float step = kNeedIconSize + kNeedIconGap;
  float x = -0.5f * step * float(active - 1);
  for (auto* icon : children) {
    auto* rect = icon->GetComponent<engine::UiRect>();
    if (!icon->activeSelf() || !rect) continue;
    rect->anchoredPosition = {x, 0};
    x += step;
  }
}

void FireFlicker::Start() {
  for (auto* child : object().children())
    parts_.push_back({child->handle(), child->localPosition(), child->localScale(), child->name == "Smoke"});
  Pose(engine().time().time);
}

void FireFlicker::Update() { Pose(engine().time().time); }

void FireFlicker::Pose(double time) {
  const float t = float(std::fmod(time, 1000.0));  // keeps the sines precise in long games
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const Part& part = parts_[i];
    engine::SceneObject* o = part.object.get();
    if (!o) continue;
    const float k = float(i);
    if (part.smoke) {
      // Each puff rises 1.4 units over its cycle, swelling, then starts again at the base.
      float phase = std::fmod(t * 0.4f + k * 0.33f, 1.0f);
      o->SetLocalPosition(part.position +
                                    Vec3(0.25f * phase * std::sin(k), 1.4f * phase, 0));
      o->SetLocalScale(part.scale * (0.5f + 0.9f * phase));
    } else {
      const float flicker = 0.16f * std::sin(t * 9.3f + k * 1.7f) + 0.07f * std::sin(t * 23.f + k);
      const float sway = 0.04f * std::sin(t * 6.1f + k * 2.3f);
      o->SetLocalPosition(part.position + Vec3(sway, 0, 0));
      o->SetLocalScale(part.scale * Vec3(1 - flicker * 0.4f, 1 + flicker, 1 - flicker * 0.4f));
    }
  }
}

void AddNeedsPanel(TemplateLibrary& library) {
  AddNeedsPanelTemplate(library);
  AddFireEffectTemplate(library);
}

}  // namespace content
