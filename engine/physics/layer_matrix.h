// Which layers collide with which: symmetric, every pair collides until switched off.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace engine {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { rows_.fill(0xffffffffu); }

  void Set(int a, int b, bool collide) {
    assert(a >= 0 && a < kLayers && b >= 0 && b < kLayers && "layers are 0..31");
    if (collide) {
      rows_[a] |= 1u << b;
      rows_[b] |= 1u << a;
    } else {
      rows_[a] &= ~(1u << b);
      rows_[b] &= ~(1u << a);
    }
  }
  bool Collide(int a, int b) const { return (rows_[a] >> b) & 1u; }

  // An object's layer as the filters use it; out of range is a programmer's mistake.
  static int Checked(int layer) {
    assert(layer >= 0 && layer < kLayers && "layers are 0..31");
    return layer < 0 ? 0 : layer >= kLayers ? kLayers - 1 : layer;
  }

 private:
  std::array<std::uint32_t, kLayers> rows_;
};

}  // namespace engine
