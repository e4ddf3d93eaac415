// Surface look of a mesh: base colour and emission. Shared by every renderer that uses it,
// so changing a material (windows lit at night) changes them all.
#pragma once

#include <memory>

#include "engine/math.h"

namespace engine {

struct Material {
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};  // added after lighting; rgb may exceed 1 for glow
  bool unlit = false;           // ignore the sun and ambient light
  bool transparent = false;     // alpha-blended, drawn after opaque objects, casts no shadow
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(const Color& color, const Color& emission = {0, 0, 0, 1}) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->emission = emission;
  m->transparent = color.a < 1;
  return m;
}

}  // namespace engine
