// Control button icons: white strokes on transparency, sharp at twice their drawn size.
#include "content/control_icons.h"

#include <memory>

namespace content {

namespace {

constexpr int kSize = 64;
const engine::Color kWhite{1, 1, 1, 1};

}  // namespace

engine::SpritePtr ConfirmIcon() {
  auto s = std::make_shared<engine::Sprite>(kSize, kSize);
  s->Line({12, 34}, {26, 48}, 8, kWhite);
  s->Line({26, 48}, {53, 16}, 8, kWhite);
  return s;
}

engine::SpritePtr CancelIcon() {
  auto s = std::make_shared<engine::Sprite>(kSize, kSize);
  s->Line({15, 15}, {49, 49}, 8, kWhite);
  s->Line({49, 15}, {15, 49}, 8, kWhite);
  return s;
}

engine::SpritePtr DemolishIcon() {
  auto s = std::make_shared<engine::Sprite>(kSize, kSize);
  s->Line({10, 6}, {34, 6}, 5, kWhite);   // the crane's arm
  s->Line({22, 6}, {36, 34}, 3, kWhite);  // the chain
  s->FillCircle({40, 42}, 14, kWhite);
  return s;
}

}  // namespace content
