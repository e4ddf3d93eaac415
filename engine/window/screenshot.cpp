// Framebuffer read-back and PNG encoding (stb_image_write is compiled here, once).
#include "engine/window/screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/platform/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("Cannot take a {} x {} screenshot", width, height);
    return false;
  }
  const std::size_t rowBytes = std::size_t(width) * 3;
  std::vector<unsigned char> pixels(rowBytes * std::size_t(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's first row is the bottom one; PNG's is the top.
  for (int y = 0; y < height / 2; ++y) {
    unsigned char* top = pixels.data() + std::size_t(y) * rowBytes;
    std::swap_ranges(top, top + rowBytes, pixels.data() + std::size_t(height - 1 - y) * rowBytes);
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 3, pixels.data(), int(rowBytes))) {
    log::Error("Cannot write the screenshot {}", file.string());
    return false;
  }
  log::Info("Screenshot written to {}", file.string());
  return true;
}

}  // namespace engine
