// Where the game's content (catalogue.json, props.json) is read from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The places to look, in order: an explicit override (the POMERIN_CONTENT_DIR environment
// variable), the installed content relative to the executable's directory, the source tree's
// content/ of a developer build. Empty paths are skipped.
struct ContentSearch {
  std::optional<std::filesystem::path> override;  // taken as it is: no fallback past it
  std::filesystem::path executableDir;
  std::filesystem::path installedRelative;  // from the executable's directory
  std::filesystem::path sourceTree;
};

// The first place holding catalogue.json; nullopt with a one-line reason naming every place
// looked at.
std::optional<std::filesystem::path> FindContentDir(const ContentSearch& search,
                                                    std::string& error);

// This process's search: the environment, /proc/self/exe and the paths set by the build.
ContentSearch ThisProgramContentSearch();

}  // namespace game
