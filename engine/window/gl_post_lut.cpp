// Building and uploading colour lookup tables.
#include "engine/window/gl_post_lut.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace engine {

// Fills a colour cube in memory with a fixed grade, and copies a cube that passes a size check
// into a 3D texture. Both halves rely on one layout: red varies fastest, then green, then blue,
// three bytes an entry, which glTexImage3D reads as x, y and z.
ColorLut WarmAfternoonLut(int size) {
  ColorLut lut;
  lut.size = size;
  lut.rgb.reserve(std::size_t(size) * size * size * 3);
  for (int b = 0; b < size; ++b)
    for (int g = 0; g < size; ++g)
      for (int r = 0; r < size; ++r) {
        Vec3 c = Vec3(r, g, b) / float(size - 1);
        // Taken before the curve, so both tints are weighed by the ungraded colour.
        const float luma = glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
        // Soft S-curve around mid grey.
        c = glm::mix(c, c * c * (3.f - 2.f * c), 0.35f);
        // Shadows a little cool and lifted, highlights a little golden.
        c += (1 - luma) * (1 - luma) * Vec3(0.01f, 0.02f, 0.045f);
        c *= glm::mix(Vec3(1), Vec3(1.04f, 1.01f, 0.93f), luma);
        for (int i = 0; i < 3; ++i)
          lut.rgb.push_back(std::uint8_t(std::lround(std::clamp(c[i], 0.f, 1.f) * 255)));
      }
  return lut;
}

bool UploadLut(const ColorLut& lut, GLuint& texture) {
  // Tested before any GL call, so a rejected table leaves the texture as it was; 16 a side needs
  // 12288 bytes.
  if (lut.size < 2 || lut.rgb.size() != std::size_t(lut.size) * lut.size * lut.size * 3) {
    log::Warn("The colour lookup table ({} entries a side, {} bytes) is malformed; not used",
              lut.size, lut.rgb.size());
    return false;
  }
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_3D, texture);
  // Rows are packed: 17 entries take 51 bytes, which the default alignment of 4 would read as 52.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB8, lut.size, lut.size, lut.size, 0, GL_RGB,
               GL_UNSIGNED_BYTE, lut.rgb.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    glTexParameteri(GL_TEXTURE_3D, axis, GL_CLAMP_TO_EDGE);
  return true;
}

}  // namespace engine
