// HUD icons: flat shapes in the game's palette, sharp at twice their drawn size.
#include "content/hud_icons.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace content {

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Vec2;

// Sprite side in pixels, with y growing downwards. The drawings below use literal coordinates for
// a side of 64, so changing this alone would not rescale them.
constexpr int kSize = 64;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = Color::Rgb8(40, 44, 56);
constexpr Color kGold = Color::Rgb8(250, 196, 60);
// The blue of the front figure in DrawPeople, not a flesh tone.
constexpr Color kSkin = Color::Rgb8(120, 190, 250);
// Also the yellow of the flame's core, the sun and the road markings, so a change here shows in
// those pictures too.
constexpr Color kBolt = Color::Rgb8(255, 214, 64);
constexpr Color kWater = Color::Rgb8(80, 170, 255);
constexpr Color kFlame = Color::Rgb8(255, 120, 48);
constexpr Color kPolice = Color::Rgb8(96, 130, 255);
constexpr Color kHealth = Color::Rgb8(236, 72, 80);
constexpr Color kRoof = Color::Rgb8(214, 104, 80);
constexpr Color kWall = Color::Rgb8(236, 226, 206);
constexpr Color kStone = Color::Rgb8(210, 214, 224);
constexpr Color kLeaf = Color::Rgb8(90, 196, 100);

SpritePtr New() { return std::make_shared<Sprite>(kSize, kSize); }

void DrawMoney(Sprite& s) {
  s.FillCircle({32, 32}, 27, kGold);
  s.StrokeCircle({32, 32}, 21, 3, Color::Rgb8(200, 140, 30));
  // A dollar sign: an S of three bars and two turns, and the stroke through it.
  const Color c = Color::Rgb8(150, 96, 16);
  s.Line({40, 22}, {26, 22}, 5, c);
  s.Line({25, 22}, {25, 31}, 5, c);
  s.Line({25, 32}, {39, 32}, 5, c);
  s.Line({39, 32}, {39, 41}, 5, c);
  s.Line({39, 42}, {24, 42}, 5, c);
  s.Line({32, 14}, {32, 50}, 4, c);
}

// `at` is the point between head and shoulders, and r, the head's radius, sets all other sizes.
// For (20, 26) and r 8 the head is centred at y 17.2 and the body spans (6.4, 29.2) to (33.6,
// 50.8).
void Person(Sprite& s, Vec2 at, float r, const Color& c) {
  s.FillCircle({at.x, at.y - r * 1.1f}, r, c);
  s.FillRoundedRect({at.x - r * 1.7f, at.y + r * 0.4f}, {at.x + r * 1.7f, at.y + r * 3.1f}, r, c);
}

// The smaller figure is drawn first, so the larger one overlaps its shoulder and seems to stand in
// front.
void DrawPeople(Sprite& s) {
  Person(s, {20, 26}, 8, Color::Rgb8(80, 150, 220));
  Person(s, {42, 24}, 9.5f, kSkin);
}

// Two triangles pointing opposite ways overlap between y 28 and 36, which gives the bolt its kink.
void DrawPower(Sprite& s) {
  s.FillTriangle({38, 4}, {14, 36}, {34, 36}, kBolt);
  s.FillTriangle({30, 28}, {50, 28}, {24, 60}, kBolt);
}

void DrawWater(Sprite& s) {
  s.FillCircle({32, 40}, 17, kWater);
  // The base corners lie on the circle: 15.5 across and 7 up from its centre is a distance of
  // about 17, its radius. Changing one shape without the other puts a step in the drop's outline.
  s.FillTriangle({32, 4}, {16.5f, 33}, {47.5f, 33}, kWater);
  s.FillCircle({25, 42}, 4, Color{1, 1, 1, 0.6f});
}

// Three tongues of flame, so it never reads as the water drop.
void DrawFire(Sprite& s) {
  s.FillCircle({32, 44}, 15, kFlame);
  s.FillTriangle({32, 2}, {17, 40}, {47, 40}, kFlame);
  s.FillTriangle({14, 15}, {11, 46}, {28, 37}, kFlame);
  s.FillTriangle({51, 11}, {36, 37}, {53, 46}, kFlame);
  // The yellow core comes after the orange tongues, which would otherwise cover it.
  s.FillCircle({32, 48}, 8, kBolt);
  s.FillTriangle({32, 28}, {25, 46}, {39, 46}, kBolt);
}

void DrawPolice(Sprite& s) {
  s.FillRoundedRect({12, 6}, {52, 36}, 6, kPolice);
  // Starts at y 32, above the rectangle's lower edge at 36, so it fills in the rounded lower
  // corners and the shield has no notches.
  s.FillTriangle({12, 32}, {52, 32}, {32, 60}, kPolice);
  // A star on the shield.
  const Vec2 c{32, 28};
  std::array<Vec2, 5> tips;
  for (int i = 0; i < 5; ++i) {
    // Angles in radians: the first tip points straight up, as y grows downwards, and the others
    // follow in steps of 72 degrees. Tip 0 is at (32, 15).
    const float a = -1.5708f + float(i) * 1.2566f;
    tips[std::size_t(i)] = {c.x + 13 * std::cos(a), c.y + 13 * std::sin(a)};
  }
  // Each triangle joins the centre to a tip and the next but one; together they cover a
  // five-pointed star. Joining adjacent tips would fill a plain pentagon.
  for (int i = 0; i < 5; ++i)
    s.FillTriangle(c, tips[std::size_t(i)], tips[std::size_t((i + 2) % 5)], kWhite);
}

void DrawHealth(Sprite& s) {
  s.FillRoundedRect({6, 6}, {58, 58}, 12, kWhite);
  s.FillRect({25, 13}, {39, 51}, kHealth);
  s.FillRect({13, 25}, {51, 39}, kHealth);
}

void DrawHome(Sprite& s) {
  s.FillRect({14, 30}, {50, 58}, kWall);
  // The eaves reach down to y 34, past the top of the walls at 30, so no gap shows between roof
  // and wall.
  s.FillTriangle({32, 6}, {4, 34}, {60, 34}, kRoof);
  s.FillRect({27, 42}, {37, 58}, Color::Rgb8(130, 84, 60));
}

void DrawJobless(Sprite& s) {
  // A briefcase with a slash through it: citizens without work.
  const Color bag = Color::Rgb8(190, 140, 90);
  s.FillRoundedRect({8, 20}, {56, 54}, 6, bag);
  s.FillRoundedRect({24, 12}, {40, 22}, 3, bag);
  s.FillRect({28, 16}, {36, 21}, Color{0, 0, 0, 0.5f});
  s.Line({10, 56}, {54, 10}, 6, kHealth);
}

void DrawBank(Sprite& s) {
  s.FillTriangle({32, 4}, {4, 22}, {60, 22}, kStone);
  // Columns 6 wide, mirrored about x 32. The middle gap is 8 instead of 6, so moving one column
  // means moving its partner too.
  for (float x : {10.f, 22.f, 36.f, 48.f}) s.FillRect({x, 24}, {x + 6, 50}, kStone);
  s.FillRect({4, 50}, {60, 58}, kStone);
}

void DrawBuildBank(Sprite& s) {
  DrawBank(s);
  // The plus badge goes on last, over the bank's lower right corner. Its circle spans 34 to 62 and
  // so stays inside the sprite.
  s.FillCircle({48, 48}, 14, kLeaf);
  s.Line({48, 40}, {48, 56}, 5, kWhite);
  s.Line({40, 48}, {56, 48}, 5, kWhite);
}

void DrawWalker(Sprite& s) {
  s.FillCircle({34, 10}, 7, kWhite);
  s.Line({32, 20}, {28, 38}, 7, kWhite);  // body
  s.Line({30, 24}, {44, 32}, 5, kWhite);  // arm forward
  s.Line({30, 24}, {18, 32}, 5, kWhite);  // arm back
  s.Line({28, 38}, {40, 58}, 6, kWhite);  // leg forward
  s.Line({28, 38}, {18, 58}, 6, kWhite);  // leg back
}

void DrawCar(Sprite& s) {
  s.FillRoundedRect({4, 28}, {60, 48}, 7, kWhite);
  s.FillRoundedRect({16, 14}, {46, 34}, 7, kWhite);
  // From here on the order matters: windows go over the cabin, dark wheels over the body, and
  // white hubs over the wheels.
  s.FillRect({20, 18}, {30, 28}, kInk);
  s.FillRect({34, 18}, {42, 28}, kInk);
  s.FillCircle({18, 48}, 8, kInk);
  s.FillCircle({46, 48}, 8, kInk);
  s.FillCircle({18, 48}, 4, kWhite);
  s.FillCircle({46, 48}, 4, kWhite);
}

void DrawDay(Sprite& s) {
  // Eight rays, 45 degrees apart, run from radius 20 to 28. They start outside the disc of radius
  // 14, which leaves a ring of space around it.
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * 0.7854f;
    s.Line({32 + 20 * std::cos(a), 32 + 20 * std::sin(a)},
           {32 + 28 * std::cos(a), 32 + 28 * std::sin(a)}, 5, kBolt);
  }
  s.FillCircle({32, 32}, 14, kBolt);
}

// From a red frown (0) to a green grin (6).
void DrawFace(Sprite& s, int index) {
  const float t = float(index) / float(kFaceCount - 1);
  const Color sad = Color::Rgb8(240, 96, 72), mid = Color::Rgb8(250, 204, 64),
              glad = Color::Rgb8(120, 214, 96);
  auto mix = [](const Color& a, const Color& b, float k) {
    return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1};
  };
  // The colour blends in two halves that meet at yellow: t 0.25 is halfway from red to yellow, t
  // 0.75 halfway from yellow to green.
  s.FillCircle({32, 32}, 28, t < 0.5f ? mix(sad, mid, t * 2) : mix(mid, glad, t * 2 - 1));
  s.FillCircle({22, 25}, 4.5f, kInk);
  s.FillCircle({42, 25}, 4.5f, kInk);
  // The mouth bends with the mood: a parabola through its two corners.
  const float bend = (t - 0.5f) * 20;  // pixels the middle drops below the corners
  // The left corner, equal to the curve at u = -1, so the first of the ten segments starts on the
  // parabola.
  Vec2 last{18, 44 - bend * 0.3f};
  for (int i = 1; i <= 10; ++i) {
    const float u = float(i) / 10 * 2 - 1;  // -1 .. 1 across the mouth
    const Vec2 p{32 + 14 * u, 44 - bend * 0.3f + bend * (1 - u * u)};
    s.Line(last, p, 4, kInk);
    last = p;
  }
}

void DrawRoad(Sprite& s) {
  s.FillRoundedRect({4, 4}, {60, 60}, 8, Color::Rgb8(90, 94, 104));
  // Dashes 12 long with gaps of 6, running from y 8 to 56 and so centred on the plate.
  for (float y : {8.f, 26.f, 44.f}) s.FillRect({29, y}, {35, y + 12}, kBolt);
}

// Level 0 shares the cottage of the Home icon; other levels get a block with nine windows.
void DrawHouse(Sprite& s, int level) {
  if (level == 0) return DrawHome(s);
  s.FillRect({10, 14}, {54, 60}, Color::Rgb8(224, 200, 170));
  for (float y : {20.f, 32.f, 44.f})
    for (float x : {16.f, 28.f, 40.f}) s.FillRect({x, y}, {x + 8, y + 7}, kWater);
  s.FillRect({6, 8}, {58, 14}, kRoof);
}

void DrawOffice(Sprite& s, int level) {
  const float top = level == 0 ? 24 : 6;
  s.FillRect({14, top}, {50, 60}, Color::Rgb8(120, 150, 190));
  // Window rows follow from the top edge: 30, 40 and 50 for level 0, and 12 to 52 in five rows for
  // the taller block. The limit of 54 keeps the last row, 6 high, inside the wall that ends at 60.
  for (float y = top + 6; y < 54; y += 10)
    for (float x : {19.f, 29.f, 39.f})
      s.FillRect({x, y}, {x + 6, y + 6}, Color::Rgb8(220, 236, 255));
}

void DrawPark(Sprite& s) {
  s.FillRect({29, 36}, {35, 58}, Color::Rgb8(130, 84, 60));
  s.FillCircle({32, 26}, 18, kLeaf);
  s.FillCircle({20, 36}, 11, kLeaf);
  s.FillCircle({44, 36}, 11, kLeaf);
}

void DrawGarbage(Sprite& s) {
  const Color bin = Color::Rgb8(120, 180, 120);
  s.FillRect({14, 14}, {50, 20}, bin);
  s.FillRect({26, 8}, {38, 14}, bin);
  s.FillRoundedRect({17, 22}, {47, 58}, 4, bin);
  for (float x : {25.f, 31.f, 37.f}) s.FillRect({x, 28}, {x + 3, 52}, Color{0, 0, 0, 0.35f});
}

// Level 1 of a service is its headquarters: the badge on a bigger plate.
void DrawService(Sprite& s, void (*badge)(Sprite&), int level) {
  // The plate must go down before the badge, which would otherwise be veiled by it.
  if (level > 0) s.FillRoundedRect({0, 0}, {64, 64}, 14, Color{1, 1, 1, 0.18f});
  badge(s);
}

// There is no default case: a HudIcon value without a case comes back as the undrawn sprite, and
// Icon then keeps it. A new value needs a case here.
SpritePtr Draw(HudIcon icon) {
  SpritePtr s = New();
  switch (icon) {
    case HudIcon::Money:
      DrawMoney(*s);
      break;
    case HudIcon::People:
      DrawPeople(*s);
      break;
    case HudIcon::Power:
      DrawPower(*s);
      break;
    case HudIcon::Water:
      DrawWater(*s);
      break;
    case HudIcon::Fire:
      DrawFire(*s);
      break;
    case HudIcon::Police:
      DrawPolice(*s);
      break;
    case HudIcon::Health:
      DrawHealth(*s);
      break;
    case HudIcon::Home:
      DrawHome(*s);
      break;
    case HudIcon::Jobless:
      DrawJobless(*s);
      break;
    case HudIcon::Bank:
      DrawBank(*s);
      break;
    case HudIcon::BuildBank:
      DrawBuildBank(*s);
      break;
    case HudIcon::Walker:
      DrawWalker(*s);
      break;
    case HudIcon::Car:
      DrawCar(*s);
      break;
    case HudIcon::Day:
      DrawDay(*s);
      break;
  }
  return s;
}

// The numbers are the callers' building kinds and must stay in step with them. Numbers outside
// 0..9 get the bank. Only houses, offices and the three badge services look at the level.
SpritePtr DrawBuilding(int kind, int level) {
  SpritePtr s = New();
  switch (kind) {
    case 0:
      DrawRoad(*s);
      break;
    case 1:
      DrawHouse(*s, level);
      break;
    case 2:
      DrawOffice(*s, level);
      break;
    case 3:
      DrawPower(*s);
      break;
    case 4:
      DrawWater(*s);
      break;
    case 5:
      DrawService(*s, DrawFire, level);
      break;
    case 6:
      DrawService(*s, DrawPolice, level);
      break;
    case 7:
      DrawService(*s, DrawHealth, level);
      break;
    case 8:
      DrawPark(*s);
      break;
    case 9:
      DrawGarbage(*s);
      break;
    default:
      DrawBank(*s);
      break;
  }
  return s;
}

}  // namespace

// Draws an icon on first request and returns the same shared sprite afterwards, so a change made
// to it shows wherever it is used. The lookup inserts a null entry, which the check below fills.
// The map has no lock, so calls must not overlap between threads.
SpritePtr Icon(HudIcon icon) {
  static std::map<HudIcon, SpritePtr> drawn;
  SpritePtr& s = drawn[icon];
  if (!s) s = Draw(icon);
  return s;
}

SpritePtr Face(int index) {
  static std::array<SpritePtr, kFaceCount> faces;
  // The bounds check throws std::out_of_range for an index of kFaceCount or more; a negative one
  // turns into a huge unsigned number and throws as well.
  SpritePtr& s = faces.at(std::size_t(index));
  if (!s) {
    s = New();
    DrawFace(*s, index);
  }
  return s;
}

SpritePtr BuildingPicture(int kind, int level) {
  static std::map<std::pair<int, int>, SpritePtr> drawn;
  // Keyed by kind and level together, so a kind that ignores its level still gets a separate,
  // equal sprite for each level requested.
  SpritePtr& s = drawn[{kind, level}];
  if (!s) s = DrawBuilding(kind, level);
  return s;
}

}  // namespace content
