// A burst of confetti over the screen.
#include "ui/confetti.h"

#include "engine/engine.h"
#include "engine/platform/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace game {

namespace {
// Play creates the pieces as child widgets and records their motion in pieces_; Update moves them
// by frame time and destroys those past their lifetime. Pieces are held by handle, so one whose
// object is already gone is skipped until its age drops it from the list.
constexpr float kGravity = -900;  // reference pixels per second squared
const engine::Color kColors[] = {{0.98f, 0.8f, 0.2f, 1},
                                 {0.3f, 0.8f, 0.4f, 1},
                                 {0.3f, 0.6f, 0.98f, 1},
                                 {0.95f, 0.35f, 0.45f, 1},
                                 {1, 1, 1, 1}};
}  // namespace

// Adds to pieces_ without clearing it, so a second call joins a burst still in the air.
void ConfettiBurst::Play() {
  auto& random = engine().random();
  for (int i = 0; i < pieces; ++i) {
    engine::SceneObject& o = engine().scene().Create("Confetti", &object());
    auto& rect = o.AddComponent<engine::UiRect>();
    rect.Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                {random.Range(8.f, 14.f), random.Range(5.f, 9.f)});
    auto& image = o.AddComponent<engine::Image>();
    image.color = kColors[random.Range(0, int(std::size(kColors)))];
    image.raycastTarget = false;
    Piece p;
    p.object = o.handle();
    p.position = {random.Range(-600.f, 600.f), -380};
    p.velocity = {random.Range(-160.f, 160.f), random.Range(700.f, 1100.f)};
    pieces_.push_back(p);
  }
}

void ConfettiBurst::Update() {
  const float dt = engine().time().deltaTime;
  for (Piece& p : pieces_) {
    p.age += dt;
    // Speed changes before position, so each step already uses the new velocity.
    p.velocity.y += kGravity * dt;
    p.velocity *= 1 - 0.8f * dt;  // air slows them to a flutter
    p.position += p.velocity * dt;
    if (engine::SceneObject* o = p.object.get())
      if (auto* rect = o->GetComponent<engine::UiRect>()) rect->anchoredPosition = p.position;
  }
  // The predicate also destroys the object, which works because erase_if asks it exactly once per
  // piece.
  std::erase_if(pieces_, [&](const Piece& p) {
    if (p.age < lifetime) return false;
    engine().scene().Destroy(p.object);
    return true;
  });
}

}  // namespace game
