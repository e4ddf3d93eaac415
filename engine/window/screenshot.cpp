// Framebuffer read-back in strips of rows, each written to the PNG as it comes: the whole
// picture and an in-memory encoder's buffers took 10 MB on top of the game's peak.
#include "engine/window/screenshot.h"

#include <epoxy/gl.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr int kStripRows = 32;

void OnPngError(png_structp png, png_const_charp message) {
  log::Error("PNG: {}", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp message) { log::Warn("PNG: {}", message); }

// libpng reports errors by a long jump back into this function: nothing in it has a
// destructor. strip holds kStripRows rows of RGBA.
bool Encode(png_structp png, png_infop info, std::FILE* out, int width, int height,
            unsigned char* strip) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, out);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_filler(png, 0, PNG_FILLER_AFTER);  // RGBA rows in, RGB in the file
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // GL's first row is the bottom one; PNG's is the top.
  for (int top = height; top > 0; top -= kStripRows) {
    const int rows = std::min(kStripRows, top);
    glReadPixels(0, top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip);
    for (int r = rows - 1; r >= 0; --r)
      png_write_row(png, strip + std::size_t(r) * std::size_t(width) * 4);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("Cannot take a {} x {} screenshot", width, height);
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) {
    log::Error("Cannot write the screenshot {}", file.string());
    return false;
  }
  std::vector<unsigned char> strip(std::size_t(width) * 4 * kStripRows);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool encoded = info && Encode(png, info, out, width, height, strip.data());
  png_destroy_write_struct(&png, &info);
  const bool closed = std::fclose(out) == 0;
  if (!encoded || !closed) {
    log::Error("Cannot write the screenshot {}", file.string());
    // No half-written picture left behind (but a device such as /dev/full stays).
    if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
    return false;
  }
  log::Info("Screenshot written to {}", file.string());
  return true;
}

}  // namespace engine
