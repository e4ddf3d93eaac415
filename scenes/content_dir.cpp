// Finds the content directory: override, installed beside the executable, or the source tree.
#include "scenes/content_dir.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/platform/executable_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Tells a content directory by its catalogue.json, the one test that FindContentDir applies to the
// override and to the fallback places alike. ThisProgramContentSearch gathers those places, and
// FindContentDir returns the first that passes or a message for the user.
bool HoldsContent(const fs::path& dir) {
  // With an error code, a missing or unreadable directory counts as no content instead of
  // throwing.
  std::error_code error;
  return fs::is_regular_file(dir / "catalogue.json", error);
}

}  // namespace

std::optional<fs::path> FindContentDir(const ContentSearch& search, std::string& error) {
  if (search.override) {
    if (HoldsContent(*search.override)) return *search.override;
    error = "POMERIN_CONTENT_DIR=" + search.override->string() + " holds no catalogue.json";
    return std::nullopt;
  }
  std::vector<fs::path> places;
  // Normalising works on the text alone: /opt/game/bin with ../share becomes /opt/game/share.
  if (!search.executableDir.empty())
    places.push_back((search.executableDir / search.installedRelative).lexically_normal());
  if (!search.sourceTree.empty()) places.push_back(search.sourceTree);
  for (const fs::path& place : places)
    if (HoldsContent(place)) return place;
  error = "no content directory: no catalogue.json in";
  // Two places read "in A or B".
  for (std::size_t i = 0; i < places.size(); ++i) error += (i ? " or " : " ") + places[i].string();
  error += " (set POMERIN_CONTENT_DIR)";
  return std::nullopt;
}

ContentSearch ThisProgramContentSearch() {
  ContentSearch search;
  // A variable set to nothing counts as unset, so the fallbacks still apply.
  if (const char* dir = std::getenv("POMERIN_CONTENT_DIR"); dir && *dir) search.override = dir;
  search.executableDir = engine::ExecutableDir();
  search.installedRelative = POMERIN_INSTALLED_CONTENT_DIR;
  search.sourceTree = POMERIN_CONTENT_DIR;
  return search;
}

}  // namespace game
