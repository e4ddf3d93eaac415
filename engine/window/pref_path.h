// The per-user private data directory of the game, as the platform defines it.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The writable directory for org/app (created by SDL when missing), e.g.
// ~/.local/share/<org>/<app>/ on Linux; empty when the platform offers none. Needs no SDL_Init.
std::filesystem::path PrefPath(const std::string& org, const std::string& app);

}  // namespace engine
