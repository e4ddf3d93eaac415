// Saving what the window shows to a PNG file.
#pragma once

#include <filesystem>

namespace engine {

// Reads the current back buffer of the default framebuffer (call after the widgets are drawn,
// before the swap) and writes it as an RGB PNG, top row first. Logs and returns false when
// the file cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height);

}  // namespace engine
