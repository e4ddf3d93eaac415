// The shared materials, made once on first use (thread-safe statics).
#include "content/materials.h"

namespace content {

// The function-local static is made on the first call and each later call returns the same
// pointer, so a change made through one pointer shows on everything that uses it.
engine::MaterialPtr BodyMaterial() {
  static const engine::MaterialPtr material = engine::MakeMaterial({1, 1, 1, 1});
  return material;
}

engine::MaterialPtr WindowMaterial() {
  static const engine::MaterialPtr material =
      engine::MakeMaterial({1, 1, 1, 1}, kWindowDayEmission);
  return material;
}

engine::MaterialPtr FlameMaterial() {
  // The lambda runs once, inside the static's initialisation, so no caller can get the material
  // before unlit is set.
  static const engine::MaterialPtr material = [] {
    auto m = engine::MakeMaterial({1, 1, 1, 1}, {0.35f, 0.15f, 0.02f, 1});
    m->unlit = true;
    return m;
  }();
  return material;
}

engine::MaterialPtr FireGlowMaterial() {
  static const engine::MaterialPtr material = [] {
    auto m = engine::MakeMaterial({1, 1, 1, 1});
    m->unlit = true;
    m->transparent = true;
    return m;
  }();
  return material;
}

}  // namespace content
