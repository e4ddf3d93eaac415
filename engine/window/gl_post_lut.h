// The renderer's own colour lookup table and its upload as a 3D texture.
#pragma once

#include <epoxy/gl.h>

#include "engine/render/post_process.h"

namespace engine {

// A warm afternoon grade: gently lifted shadows with a cool touch, golden highlights, a soft
// S-curve. size^3 entries.
ColorLut WarmAfternoonLut(int size = 16);

// Replaces the contents of a 3D texture (made when 0) with the table; linear, clamped.
// A table whose data does not match its size is logged and left out (returns false).
bool UploadLut(const ColorLut& lut, GLuint& texture);

}  // namespace engine
