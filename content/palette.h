// The colours of the city: one place to tune the look of every template.
#pragma once

#include "engine/math.h"

namespace content::palette {

using engine::Color;

// Ground and water.
constexpr Color kGrass = Color::Rgb8(118, 168, 86);
// Only 5, 6 and 4 steps below kGrass in red, green and blue; change the two together or the
// checker pattern becomes strong or disappears.
constexpr Color kGrassAlt = Color::Rgb8(113, 162, 82);  // every other cell, barely darker
constexpr Color kMeadow = Color::Rgb8(102, 148, 76);    // around the map
// Kept a little darker than kMeadow in all three channels, so that hills stand out from the flat
// land.
constexpr Color kMeadowHill = Color::Rgb8(94, 138, 70);
constexpr Color kSand = Color::Rgb8(226, 206, 150);
// About 0.86 of kSand in each channel, so it reads as the same sand in a darker state.
constexpr Color kWetSand = Color::Rgb8(196, 178, 128);
constexpr Color kWater = Color::Rgb8(62, 142, 196);
constexpr Color kWaterShallow = Color::Rgb8(92, 178, 210);
// The three water colours get darker from kWaterShallow through kWater to this one in each
// channel; keep that order when tuning them, or the depth reads wrongly.
constexpr Color kWaterDeep = Color::Rgb8(44, 112, 170);

// Roads.
constexpr Color kAsphalt = Color::Rgb8(74, 78, 86);
constexpr Color kPavement = Color::Rgb8(196, 192, 184);
// Lies between kAsphalt and kPavement in brightness, so the edge shows against both.
constexpr Color kKerb = Color::Rgb8(160, 158, 154);
constexpr Color kLaneWhite = Color::Rgb8(240, 240, 232);
constexpr Color kLaneYellow = Color::Rgb8(236, 196, 64);

// Building materials.
constexpr Color kCream = Color::Rgb8(240, 228, 200);
constexpr Color kWhite = Color::Rgb8(244, 244, 240);
constexpr Color kStone = Color::Rgb8(226, 218, 196);
constexpr Color kConcrete = Color::Rgb8(186, 188, 192);
constexpr Color kDarkConcrete = Color::Rgb8(120, 124, 130);
constexpr Color kBrick = Color::Rgb8(176, 92, 70);
constexpr Color kOchre = Color::Rgb8(228, 184, 104);
constexpr Color kSkyBlueWall = Color::Rgb8(170, 204, 226);
constexpr Color kSageWall = Color::Rgb8(178, 204, 160);
constexpr Color kRoofRed = Color::Rgb8(196, 80, 60);
constexpr Color kRoofBrown = Color::Rgb8(136, 88, 60);
constexpr Color kRoofSlate = Color::Rgb8(84, 92, 108);
constexpr Color kRoofTeal = Color::Rgb8(70, 130, 132);
constexpr Color kWood = Color::Rgb8(150, 104, 66);
constexpr Color kDoor = Color::Rgb8(112, 72, 48);
// Six steps above kWhite in each channel, so trim is still slightly lighter than a white wall.
constexpr Color kTrim = Color::Rgb8(250, 250, 246);
constexpr Color kMetal = Color::Rgb8(150, 156, 164);
constexpr Color kDarkMetal = Color::Rgb8(70, 74, 82);

// Glass, carried in the vertex colours of the shared window material.
constexpr Color kHouseWindow = Color::Rgb8(120, 150, 186);
constexpr Color kOfficeGlass = Color::Rgb8(96, 156, 208);
// The darkest of the four glass colours. The window material itself is white, so a change here
// affects only the meshes that are built with this colour.
constexpr Color kDarkGlass = Color::Rgb8(62, 96, 140);
constexpr Color kGreenGlass = Color::Rgb8(104, 184, 176);

// Services.
constexpr Color kFireRed = Color::Rgb8(206, 52, 44);
// The needs panel's police icon has its own blue, so changing this one leaves the icon as it is.
constexpr Color kPoliceBlue = Color::Rgb8(52, 98, 186);
constexpr Color kPoliceNavy = Color::Rgb8(36, 58, 110);
// Purer than kFireRed, with more red and less green. The medical icon of the needs panel sets its
// own red separately.
constexpr Color kCrossRed = Color::Rgb8(222, 40, 44);
constexpr Color kPowerYellow = Color::Rgb8(236, 190, 48);
constexpr Color kSmokeGrey = Color::Rgb8(150, 150, 154);
constexpr Color kTankBlue = Color::Rgb8(96, 160, 214);
constexpr Color kDepotGreen = Color::Rgb8(92, 132, 96);
constexpr Color kDome = Color::Rgb8(120, 172, 150);  // weathered copper
constexpr Color kGold = Color::Rgb8(232, 196, 80);

// Nature.
constexpr Color kLeaf = Color::Rgb8(84, 156, 64);
constexpr Color kLeafLight = Color::Rgb8(118, 184, 76);
constexpr Color kPine = Color::Rgb8(48, 112, 70);
constexpr Color kTrunk = Color::Rgb8(118, 82, 54);
constexpr Color kRock = Color::Rgb8(146, 144, 140);
// A darker version of kRock, lower by 34, 34 and 32, which keeps the same nearly neutral grey.
constexpr Color kRockDark = Color::Rgb8(112, 110, 108);
constexpr Color kBush = Color::Rgb8(70, 138, 66);
constexpr Color kLawn = Color::Rgb8(110, 186, 84);
constexpr Color kPath = Color::Rgb8(222, 204, 164);
constexpr Color kSoil = Color::Rgb8(116, 84, 60);
constexpr Color kCharcoal = Color::Rgb8(40, 38, 38);
constexpr Color kAsh = Color::Rgb8(78, 76, 74);
// Red is well above blue here, 58 against 36, so it still looks like wood next to the almost
// neutral kCharcoal and kAsh.
constexpr Color kCharredWood = Color::Rgb8(58, 44, 36);

// Construction.
constexpr Color kFenceOrange = Color::Rgb8(236, 132, 40);
// Close to kPowerYellow and kLaneYellow but a separate constant, so each can be tuned without
// moving the others.
constexpr Color kCraneYellow = Color::Rgb8(244, 196, 40);
constexpr Color kPlank = Color::Rgb8(204, 164, 108);
constexpr Color kGravel = Color::Rgb8(168, 156, 140);

}  // namespace content::palette
