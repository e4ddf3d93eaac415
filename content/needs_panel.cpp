// The needs panel: seven code-drawn icons on dark rounded backs.
#include "content/needs_panel.h"

#include "content/mesh_kit.h"
#include "content/palette.h"
#include "content/template_families.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace content {

using engine::Sprite;
using engine::SpritePtr;

namespace {

constexpr int kSpriteSize = 52;  // twice the drawn size keeps the edges smooth

// Makes a new sprite on each call because the callers paint their symbol straight onto it; a
// shared one would collect all the symbols. Pixel coordinates have y growing downward, and the
// symbols are laid out around the middle, 26.
SpritePtr IconBack() {
  auto s = std::make_shared<Sprite>(kSpriteSize, kSpriteSize);
  s->FillRoundedRect({1, 1}, {51, 51}, 11, {0.06f, 0.08f, 0.11f, 0.74f});
  return s;
}

SpritePtr NoPowerIcon() {
  auto s = IconBack();
  const Color bolt = Color::Rgb8(255, 214, 40);
  // The two triangles overlap between y 22 and 30, which joins them into one zigzag bolt.
  s->FillTriangle({32, 5}, {13, 30}, {29, 30}, bolt);
  s->FillTriangle({23, 22}, {39, 22}, {20, 47}, bolt);
  return s;
}

SpritePtr NoWaterIcon() {
  auto s = IconBack();
  const Color blue = Color::Rgb8(70, 160, 255);
  s->FillCircle({26, 31}, 12, blue);
  // The triangle's base matches the disc's width where they meet: at y 27, 4 above the centre, a
  // disc of radius 12 is about 11.3 wide to each side, and the base reaches 11.4. Move or resize
  // one and the drop's outline gets a step.
  s->FillTriangle({26, 6}, {14.6f, 27}, {37.4f, 27}, blue);
  s->FillCircle({21, 32}, 3.5f, {1, 1, 1, 0.7f});
  return s;
}

// Three tongues of flame: a crown, never the single point of the water drop beside it.
SpritePtr FireIcon() {
  auto s = IconBack();
  const Color orange = Color::Rgb8(255, 120, 30), yellow = Color::Rgb8(255, 214, 60);
  s->FillCircle({26, 36}, 11, orange);
  s->FillTriangle({26, 4}, {15, 33}, {37, 33}, orange);
  s->FillTriangle({13, 14}, {10, 36}, {24, 30}, orange);
  s->FillTriangle({40, 10}, {28, 30}, {42, 36}, orange);
  // The yellow core must come after the orange shapes, since later fills cover earlier ones.
  s->FillCircle({26, 39}, 5.5f, yellow);
  s->FillTriangle({26, 24}, {20.6f, 37}, {31.4f, 37}, yellow);
  return s;
}

SpritePtr PoliceIcon() {
  auto s = IconBack();
  const Color blue = Color::Rgb8(70, 130, 240);
  s->FillRoundedRect({13, 8}, {39, 30}, 4, blue);
  // Starts 2 pixels above the rectangle's lower edge, so no gap shows between the two halves of
  // the shield.
  s->FillTriangle({13, 28}, {39, 28}, {26, 46}, blue);
  s->FillCircle({26, 24}, 6, Color::Rgb8(255, 214, 60));
  return s;
}

SpritePtr MedicalIcon() {
  auto s = IconBack();
  s->FillRoundedRect({10, 10}, {42, 42}, 7, {1, 1, 1, 1});
  const Color red = Color::Rgb8(226, 36, 40);
  // Both bars are 8 by 24 pixels and centred on (26, 26), which keeps the arms of the cross equal.
  s->FillRect({22, 14}, {30, 38}, red);
  s->FillRect({14, 22}, {38, 30}, red);
  return s;
}

SpritePtr ParkIcon() {
  auto s = IconBack();
  s->FillRect({23.5f, 30}, {28.5f, 45}, Color::Rgb8(150, 100, 60));
  const Color green = Color::Rgb8(90, 200, 80);
  // The crown is painted after the trunk and hides its upper corners.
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
  // Two triangles sharing a diagonal make the tapered can, 22 pixels wide at the top and 18 at the
  // bottom. It starts at y 19, one pixel below the lid, so a dark line separates them.
  s->FillTriangle({15, 19}, {37, 19}, {35, 45}, grey);
  s->FillTriangle({15, 19}, {35, 45}, {17, 45}, grey);
  for (float x : {21.f, 26.f, 31.f}) s->Line({x, 23}, {x, 41}, 2, dark);
  return s;
}

void AddNeedsPanelTemplate(TemplateLibrary& library) {
  auto t = std::make_shared<engine::ObjectTemplate>("needs.panel");
  // Room for the full row: 7 * 30 + 6 * 3 = 228.
  const float width = kNeedIconCount * kNeedIconSize + (kNeedIconCount - 1) * kNeedIconGap;
  t->Add<engine::UiRect>([width](engine::UiRect& r) {
    r.Anchor({0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {width, kNeedIconSize});
    r.followWorld = true;
  });
  t->Add<IconRow>();
  // Children are created in this order, which has to stay that of NeedIcon.
  const std::pair<const char*, SpritePtr> icons[] = {
      {"NoPower", NoPowerIcon()}, {"NoWater", NoWaterIcon()}, {"Fire", FireIcon()},
      {"Police", PoliceIcon()},   {"Medical", MedicalIcon()}, {"Park", ParkIcon()},
      {"Garbage", GarbageIcon()}};
  for (const auto& [name, sprite] : icons) {
    auto& icon = t->Child(name);
    // Icons start hidden and all sit at the panel's centre; IconRow spreads out those that get
    // switched on.
    icon.active = false;
    icon.Add<engine::UiRect>([](engine::UiRect& r) {
      r.Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, Vec2(kNeedIconSize));
    });
    // A structured binding cannot be captured by a lambda in C++17, hence the named copy. It also
    // keeps the sprite alive after the local array is gone.
    SpritePtr sp = sprite;
    icon.Add<engine::Image>([sp](engine::Image& image) {
      image.sprite = sp;
      image.raycastTarget = false;
    });
  }
  library.Add("needs.panel", t);
}

}  // namespace

void IconRow::Update() {
  const std::uint64_t structure = object().scene().structureCount();
  // The count belongs to the whole scene, so a change elsewhere also causes a repack; that costs a
  // little time but gives the same positions.
  if (structure == packedAt_) return;
  packedAt_ = structure;
  // Only the icons count: the fire effect is a child of the panel too.
  shown_.clear();
  // A child takes a slot only if it is active and has a UiRect; the others leave no gap.
  for (auto* icon : object().children())
    if (icon->activeSelf())
      if (auto* rect = icon->GetComponent<engine::UiRect>()) shown_.push_back(rect);
  const float step = kNeedIconSize + kNeedIconGap;
  // Centres the row on x 0 with a step of 33: three icons go to -33, 0 and 33, two to -16.5 and
  // 16.5. The cast to int comes before the subtraction because an unsigned size of 0 would wrap
  // round; with no icons the loop simply does nothing.
  float x = -0.5f * step * float(int(shown_.size()) - 1);
  for (auto* rect : shown_) {
    rect->anchoredPosition = {x, 0};
    x += step;
  }
}

void AddNeedsPanel(TemplateLibrary& library) { AddNeedsPanelTemplate(library); }

}  // namespace content
