// The rain effect.
#include "content/rain.h"

#include "content/mesh_kit.h"
#include "content/template_families.h"
#include "engine/engine.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"

namespace content {

namespace {

constexpr int kDrops = 1800;

engine::MaterialPtr RainMaterial() {
  static const engine::MaterialPtr material = [] {
    auto m = engine::MakeMaterial({0.78f, 0.82f, 0.9f, 1});
    m->unlit = true;  // streaks catch the light of the sky, not the sun
    return m;
  }();
  return material;
}

}  // namespace

void RainFall::Start() {
  auto& random = engine().random();
  for (auto* child : object().children()) {
    child->SetLocalPosition({random.Range(volumeMin.x, volumeMax.x),
                             random.Range(volumeMin.y, volumeMax.y),
                             random.Range(volumeMin.z, volumeMax.z)});
    drops_.push_back(child->handle());
  }
}

void RainFall::ShowStreaks(bool show) {
  if (show == shown_) return;
  shown_ = show;
  for (const engine::ObjectHandle& h : drops_)
    if (engine::SceneObject* drop = h.get()) drop->SetActive(show);
}

void RainFall::Update() {
  ShowStreaks(!(streaksOff && streaksOff()));
  if (!shown_) return;
  if (const engine::Camera* camera = engine().render().camera.get()) {
    const engine::Vec3 eye = camera->object().position(), look = camera->object().forward();
    if (look.y < -0.05f) {  // the point on the ground at the centre of the view
      const engine::Vec3 focus = eye + look * (-eye.y / look.y);
      object().SetPosition({focus.x, 0, focus.z});
    }
  }
  const float fall = speed * engine().time().deltaTime;
  const float height = volumeMax.y - volumeMin.y;
  for (const engine::ObjectHandle& h : drops_) {
    engine::SceneObject* drop = h.get();
    if (!drop) continue;
    engine::Vec3 p = drop->localPosition();
    p.y -= fall;
    while (p.y < volumeMin.y) p.y += height;
    drop->SetLocalPosition(p);
  }
}

void AddRain(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("weather.rain");
  t->Add<RainFall>();
  // The city's camera always looks north and down, and the streaks are unlit: one quad
  // facing south shows what a thin box would, at a sixth of the triangles. A little wider
  // than the box, which showed a side as well.
  const auto streak = [] {
    MeshKit k;
    k.Panel({0, 0, 0}, {0.07f, 1.1f}, Color(1, 1, 1, 1), 180);
    return k.Build();
  }();
  for (int i = 0; i < kDrops; ++i)
    t->Child("Drop").Add<engine::MeshRenderer>([streak](engine::MeshRenderer& r) {
      r.mesh = streak;
      r.material = RainMaterial();
      r.castShadows = false;
    });
  library.Add("weather.rain", t);
}

}  // namespace content
