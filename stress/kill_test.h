// The kill test: a growing city in a child process, killed with SIGKILL at random moments
// (mid-save included); after each kill the save file must read and restore to a city whose
// invariants hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace stress {

struct KillOptions {
  int kills = 1000;
  std::uint64_t seed = 1;
  std::filesystem::path dir;      // the growing city's data directory (scratch)
  int maxDelayMicroseconds = 60000;  // a kill lands this long after the child is busy, at most
  std::function<void(const std::string&)> progress;  // one line every 50 kills; may be empty
};

struct KillResult {
  int kills = 0;
  int unusable = 0;        // files that did not read, or restored to a broken city
  int midSave = 0;         // kills that left a half-written temporary file behind
  int mostTemporaries = 0;   // temporary save files lying beside the city at once, at most
  long lastStructures = 0;   // the city's size after the last kill
  long peakStructures = 0;
  int cities = 1;            // a city that cannot grow any more is replaced by a new one
  double seconds = 0;
  std::vector<std::string> failures;  // one line per unusable file (the first few)
};

KillResult RunKillTest(const KillOptions& options);

// What is wrong with the save file of dataDir (copied to checkDir and restored there): empty
// when it reads, restores and every invariant of the restored city holds. `structures` is set
// to the restored city's size and `money` to its money (0 when it has no road left).
std::vector<std::string> CheckSaveFile(const std::filesystem::path& dataDir,
                                       const std::filesystem::path& checkDir, long& structures,
                                       long& money);

}  // namespace stress
