// Soft shadows, gradients and radial fills built from ImGui draw-list primitives.
#include "engine/window/imgui_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

Color Lighter(const Color& c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Color Darker(const Color& c, float factor) {
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color Greyed(const Color& c) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  const float v = 0.35f + grey * 0.3f;
  return {v, v, v + 0.02f, c.a * 0.75f};
}

void SoftShadow(ImDrawList& draw, ImVec2 min, ImVec2 max, float rounding, float spread,
                ImVec2 offset, float alpha) {
  // One ring fading from alpha at a third of spread inside the rect to nothing at half of it
  // outside, around a solid core: about 80 triangles, where stacked translucent layers took
  // six times as many and as much fill again in a software rasteriser.
  min = min + offset;
  max = max + offset;
  rounding = std::clamp(rounding, 0.f, std::min(max.x - min.x, max.y - min.y) / 2);
  const float inner = -spread / 3, outer = spread / 2;
  constexpr int kCornerPoints = 7;  // a quarter turn in six steps
  constexpr int kPoints = 4 * kCornerPoints;
  // Corners clockwise from the top left (ImGui's y runs down), each sweeping its quarter.
  const ImVec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const ImVec2 diagonals[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const float pi = std::numbers::pi_v<float>;
  // The outline of the rect grown by g: its corners round by rounding + g, sharp below 0.
  auto point = [&](int i, float grow) {
    const int corner = i / kCornerPoints;
    const float radius = std::max(0.f, rounding + grow);
    const ImVec2 centre = corners[corner] + diagonals[corner] * (grow - radius);
    const float a = pi * (1 + 0.5f * (float(corner) + float(i % kCornerPoints) /
                                                          float(kCornerPoints - 1)));
    return centre + ImVec2(std::cos(a), std::sin(a)) * radius;
  };
  const ImVec2 white = draw._Data->TexUvWhitePixel;
  const ImU32 solid = ToImColor({0, 0, 0, alpha});
  const ImU32 clear = ToImColor({0, 0, 0, 0});
  draw.PrimReserve((kPoints - 2) * 3 + kPoints * 6, 2 * kPoints);
  const auto base = ImDrawIdx(draw._VtxCurrentIdx);
  for (int i = 0; i < kPoints; ++i) draw.PrimWriteVtx(point(i, inner), white, solid);
  for (int i = 0; i < kPoints; ++i) draw.PrimWriteVtx(point(i, outer), white, clear);
  for (int i = 1; i + 1 < kPoints; ++i) {  // the core, a convex fan
    draw.PrimWriteIdx(base);
    draw.PrimWriteIdx(ImDrawIdx(base + i));
    draw.PrimWriteIdx(ImDrawIdx(base + i + 1));
  }
  for (int i = 0; i < kPoints; ++i) {  // the ring, a quad per step
    const int j = (i + 1) % kPoints;
    const auto in0 = ImDrawIdx(base + i), in1 = ImDrawIdx(base + j);
    const auto out0 = ImDrawIdx(base + kPoints + i), out1 = ImDrawIdx(base + kPoints + j);
    for (ImDrawIdx v : {in0, out0, out1, in0, out1, in1}) draw.PrimWriteIdx(v);
  }
}

void FillGradient(ImDrawList& draw, ImVec2 min, ImVec2 max, const Color& top, const Color& bottom,
                  float rounding) {
  const int first = draw.VtxBuffer.Size;
  draw.AddRectFilled(min, max, ToImColor(top), rounding);
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(&draw, first, draw.VtxBuffer.Size, min,
                                                ImVec2(min.x, max.y), ToImColor(top),
                                                ToImColor(bottom));
}

void RadialFill(ImDrawList& draw, ImVec2 min, ImVec2 max, float amount, ImU32 color,
                ImTextureID texture, ImVec2 uv0, ImVec2 uv1) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0) return;
  const ImVec2 centre = (min + max) * 0.5f;
  const ImVec2 half = (max - min) * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  // Angles run clockwise from straight up; a ray at angle a leaves the rect on its border.
  auto border = [&](float a) {
    const ImVec2 d(std::sin(a), -std::cos(a));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  const float pi = std::numbers::pi_v<float>;
  const float end = amount * 2 * pi;
  const float corner = std::atan2(half.x, half.y);  // angle of the top-right corner
  std::vector<ImVec2> rim{border(0)};
  for (float c : {corner, pi - corner, pi + corner, 2 * pi - corner})
    if (c < end) rim.push_back(border(c));
  rim.push_back(border(end));

  auto uvAt = [&](ImVec2 p) {
    const ImVec2 t((p.x - min.x) / (max.x - min.x), (p.y - min.y) / (max.y - min.y));
    return ImVec2(uv0.x + (uv1.x - uv0.x) * t.x, uv0.y + (uv1.y - uv0.y) * t.y);
  };
  draw.PushTextureID(texture);
  const int triangles = int(rim.size()) - 1;
  draw.PrimReserve(triangles * 3, int(rim.size()) + 1);
  const auto base = ImDrawIdx(draw._VtxCurrentIdx);
  for (int i = 0; i < triangles; ++i) {
    draw.PrimWriteIdx(base);
    draw.PrimWriteIdx(ImDrawIdx(base + 1 + i));
    draw.PrimWriteIdx(ImDrawIdx(base + 2 + i));
  }
  draw.PrimWriteVtx(centre, uvAt(centre), color);
  for (const ImVec2& p : rim) draw.PrimWriteVtx(p, uvAt(p), color);
  draw.PopTextureID();
}

}  // namespace engine
