// Drawing primitives for the widgets on an ImDrawList: colours, soft shadows, gradient rounded
// rects and partial fills. Coordinates are ImGui's: window pixels, origin top-left.
#pragma once

#include "engine/math.h"
#include "engine/window/imgui_math.h"

namespace engine {

ImU32 ToImColor(const Color& c);
Color Lighter(const Color& c, float amount);  // towards white by amount (0..1)
Color Darker(const Color& c, float factor);   // rgb times factor
Color Greyed(const Color& c);                 // washed-out grey for disabled controls

// A blurred dark shape under a rounded rect: spread pixels of falloff, moved by offset.
void SoftShadow(ImDrawList& draw, ImVec2 min, ImVec2 max, float rounding, float spread,
                ImVec2 offset, float alpha);
// A rounded rect shading from top to bottom (the alpha of top is used for both).
void FillGradient(ImDrawList& draw, ImVec2 min, ImVec2 max, const Color& top, const Color& bottom,
                  float rounding);

// A pie of the rect, clockwise from the top centre, amount 0..1 of the full turn, textured
// with uv0..uv1 over the rect (for a plain colour pass the atlas and its white pixel as both).
void RadialFill(ImDrawList& draw, ImVec2 min, ImVec2 max, float amount, ImU32 color,
                ImTextureID texture, ImVec2 uv0, ImVec2 uv1);

}  // namespace engine
