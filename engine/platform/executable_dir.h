// Where the running executable lives, so an installed program finds files laid out beside it.
#pragma once

#include <filesystem>

namespace engine {

// The directory of the running executable (symlinks resolved, read from /proc/self/exe);
// empty when the system cannot say.
std::filesystem::path ExecutableDir();

}  // namespace engine
