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
  // Stacked layers, widest first: the middle sums to alpha, the rim fades out over spread.
  constexpr int kLayers = 6;
  const ImU32 layer = ToImColor({0, 0, 0, alpha / kLayers});
  for (int i = kLayers; i >= 1; --i) {
    const float grow = spread * (float(i) / kLayers - 0.5f);
    const ImVec2 g(grow, grow);
    draw.AddRectFilled(min + offset - g, max + offset + g, layer, std::max(0.f, rounding + grow));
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
