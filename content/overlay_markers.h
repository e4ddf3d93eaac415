// The look of the map overlays: served buildings blue with a tick, unserved ones orange with
// a cross, so the two differ in shape as well as in a colour pair that red-green colour
// blindness keeps apart. Tiles lie on the building's cells, badges stand over its roof.
#pragma once

#include "engine/math.h"
#include "engine/scene/object_template.h"
#include "engine/ui/sprite.h"

namespace content {

constexpr engine::Color kOverlayServed = engine::Color::Rgb8(40, 120, 240);
constexpr engine::Color kOverlayUnserved = engine::Color::Rgb8(250, 140, 20);
constexpr float kOverlayTileAlpha = 0.55f;
constexpr float kOverlayBadgeSize = 24;  // reference pixels
constexpr float kOverlayRefreshSeconds = 0.25f;

// A flat square on one cell (diameter 2 world units): solid for served, with a cross corner to
// corner for unserved.
std::shared_ptr<const engine::ObjectTemplate> OverlayTile(bool served);
// A screen badge: a blue disc with a tick, or an orange diamond with a cross (64 x 64).
engine::SpritePtr OverlayBadge(bool served);
// The overlay button's icon: a map square split blue and orange.
engine::SpritePtr OverlayButtonIcon();
// The election forecast's marker: a ballot going into its box.
engine::SpritePtr BallotIcon();

}  // namespace content
