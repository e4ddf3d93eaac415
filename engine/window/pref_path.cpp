// The private data directory through SDL_GetPrefPath.
#include "engine/window/pref_path.h"

#include <SDL.h>

#include "engine/platform/log.h"

namespace engine {

// Asks SDL for the directory; a failure is logged and gives an empty path.
std::filesystem::path PrefPath(const std::string& org, const std::string& app) {
  char* raw = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (!raw) {
    log::Warn("No private data directory: {}", SDL_GetError());
    return {};
  }
  std::filesystem::path path(raw);
  // path holds its own copy, so SDL's buffer can go.
  SDL_free(raw);
  return path;
}

}  // namespace engine
