// pomerin_stress: the kill test and the soak, each a long run with its figures at the end.
//   pomerin_stress kill [KILLS] [--seed N] [--dir DIR]
//   pomerin_stress soak [GAME_HOURS] [--seed N] [--frame SECONDS] [--dir DIR]
// Exits 0 when nothing broke, 1 when something did, 2 on a bad command line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/platform/locale.h"
#include "stress/kill_test.h"
#include "stress/soak.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: pomerin_stress kill [KILLS] [--seed N] [--dir DIR]\n"
    "       pomerin_stress soak [GAME_HOURS] [--seed N] [--frame SECONDS] [--dir DIR]\n";

// Flushed line by line, so that progress appears at once even when the output goes to a pipe or a
// file, where it would otherwise wait in the buffer.
void Line(const std::string& s) {
  std::printf("%s\n", s.c_str());
  std::fflush(stdout);
}

// The game's log goes to a file beside the run, not over the figures.
void LogTo(const fs::path& dir) {
  fs::create_directories(dir);
  const fs::path log = dir / "stress.log";
  if (!std::freopen(log.c_str(), "w", stderr)) return;
  Line("log: " + log.string());
}

int Kill(int kills, std::uint64_t seed, fs::path dir) {
  stress::KillOptions o;
  o.kills = kills;
  o.seed = seed;
  o.dir = dir;
  o.progress = Line;
  LogTo(dir);
  const stress::KillResult r = stress::RunKillTest(o);
  for (const std::string& f : r.failures) Line("  " + f);
  Line(fmt::format("kill test: {} kills, {} unusable save files, {} killed mid-save, {} cities "
                   "(at most {} structures), at most {} temporary files left, {:.1f} s",
                   r.kills, r.unusable, r.midSave, r.cities, r.peakStructures,
                   r.mostTemporaries, r.seconds));
  // The number of kills counts too: RunKillTest leaves its loop early when a pipe or fork fails,
  // so 400 kills out of 1000 asked for is a failure even with no unusable file.
  return r.unusable == 0 && r.kills == kills ? 0 : 1;
}

int Soak(double hours, std::uint64_t seed, float frame, fs::path dir) {
  stress::SoakOptions o;
  o.gameHours = hours;
  o.seed = seed;
  o.frameSeconds = frame;
  // The city gets a subdirectory of its own, so clearing it below leaves the log, already open in
  // `dir`, where it is.
  o.dataDir = dir / "city";
  o.progress = Line;
  LogTo(dir);
  std::error_code ec;
  fs::remove_all(o.dataDir, ec);  // always a new city
  fs::create_directories(o.dataDir);
  Line(fmt::format("soak: {} game hours, seed {}, {} s per frame", hours, seed, frame));
  const stress::SoakResult r = stress::RunSoak(o);
  // Each kind of break gets one line with its count and first occurrence, however often it was
  // seen.
  for (const auto& [shape, seen] : r.broken)
    Line(fmt::format("  broken {} times, first {}", seen.first, seen.second));
  if (!r.firstBreak.empty()) Line("  first: " + r.firstBreak);
  Line(fmt::format(
      "soak: {:.2f} game hours in {:.0f} s wall, RSS {:.1f} MiB at the start and {:.1f} MiB at "
      "the end, {} actions, {} checks, {} cities ({} elections won), peak population {}, {} "
      "invariants broken",
      r.gameHours, r.wallSeconds, r.rssStartKiB / 1024.0, r.rssEndKiB / 1024.0, r.actions,
      r.checks, r.cities, r.electionsWon, r.peakPopulation, r.broken.size()));
  return r.broken.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string mode = argv[1];
  std::uint64_t seed = 1;
  float frame = 0.25f;
  // The process id in the name keeps two runs started side by side out of each other's files.
  fs::path dir = fs::temp_directory_path() / fmt::format("pomerin-stress-{}", getpid());
  // The one bare number on the command line means kills or game hours depending on the mode. An
  // unknown mode also gets 24 here and is turned away at the end.
  double count = mode == "kill" ? 1000 : 24;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given as the last word has no value. It then matches none of the branches, not
    // even the bare number because of its dash, and ends in the usage text.
    const bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--frame" && hasValue) frame = std::strtof(argv[++i], nullptr);
    else if (a == "--dir" && hasValue) dir = argv[++i];
    else if (!a.empty() && a[0] != '-') count = std::strtod(a.c_str(), nullptr);
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // A word that is not a number reads as 0 through strtod or strtof and is refused here. A frame
  // of exactly 1 second is still accepted; the range is checked for the kill mode too, which does
  // not use it.
  if (count <= 0 || frame <= 0 || frame > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  engine::InitLocale();
  if (mode == "kill") return Kill(int(count), seed, dir);
  if (mode == "soak") return Soak(count, seed, frame, dir);
  std::fputs(kUsage, stderr);
  return 2;
}
