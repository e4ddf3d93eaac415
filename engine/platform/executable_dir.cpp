// The running executable's directory through /proc/self/exe (Linux; SDL is not linked here).
#include "engine/platform/executable_dir.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutableDir() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return {};
  return exe.parent_path();
}

}  // namespace engine
