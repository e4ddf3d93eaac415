// The kill test: fork a growing city, kill it at a random moment, check what it left.
#include "stress/kill_test.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "city/data_manager.h"
#include "content/audio/sound_library.h"
#include "city/save_file.h"
#include "city/structure_manager.h"
#include "construction/props_manager.h"
#include "engine/platform/files.h"
#include "scenes/city_scene.h"
#include "stress/city_invariants.h"
#include "stress/random_player.h"
#include "stress/stress_city.h"

namespace stress {

namespace fs = std::filesystem;

namespace {

constexpr long kBrokeCity = 1000;

// Each child's wall clock starts an hour after the previous one's: every job of the saved
// city is due, so the restore finishes some and the child orders more.
std::chrono::system_clock::time_point ChildStart(int kill) {
  return std::chrono::system_clock::from_time_t(1773478800) + std::chrono::hours(kill);
}

// The child: open the saved city, say it is busy, then play and save until killed.
[[noreturn]] void GrowCity(const fs::path& dir, std::uint64_t seed, int kill, int readyFd) {
  std::freopen("/dev/null", "w", stderr);  // the log would only race the killer
  StressCity city(dir, seed, ChildStart(kill));
  RandomPlayer player(seed);
  city.Step(0.1f);
  city.Run("save");
  const char ready = 1;
  if (write(readyFd, &ready, 1) != 1) _exit(3);
  for (long turn = 0;; ++turn) {
    if (game::DataManager::PLAYER)
      for (const std::string& line : player.NextAction(*game::DataManager::PLAYER)) city.Run(line);
    if (turn % 4 == 0) city.Run("clock 15");  // let constructions finish in this run too
    city.Step(0.1f);
  }
}

int CountTemporaries(const fs::path& dir) {
  int n = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().rfind(std::string(".") + game::kSaveFileName, 0) == 0) ++n;
  return n;
}

bool WaitForReady(int fd) {
  pollfd p{fd, POLLIN, 0};
  char byte = 0;
  return poll(&p, 1, 60000) == 1 && read(fd, &byte, 1) == 1;
}

}  // namespace

std::vector<std::string> CheckSaveFile(const fs::path& dataDir, const fs::path& checkDir,
                                       long& structures, long& money) {
  structures = money = 0;
  const auto text = engine::ReadFile(dataDir / game::kSaveFileName);
  if (!text) return {"no save file"};
  std::error_code ec;
  fs::remove_all(checkDir, ec);
  fs::create_directories(checkDir);
  if (!engine::WriteFileAtomically(checkDir / game::kSaveFileName, *text))
    return {"cannot copy the save file"};

  std::vector<std::string> problems;
  StressCity city(checkDir, 1, ChildStart(0));
  city.Step(1.f / 60);
  const game::CityWorld& world = city.world();
  // The restore's own reading, with the catalogue it restores against.
  game::SaveFileRules rules;
  rules.catalogue = &world.structureManager->StructureClasses;
  rules.propKinds = int(world.propsManager->PropTypes.size());
  std::string error;
  std::vector<std::string> notes;
  const auto read = game::ReadSaveText(*text, rules, error, notes);
  if (!read) return {"does not read: " + error};
  for (const std::string& n : notes) problems.push_back("read with a note: " + n);
  // Whole, as the game wrote it: not cut short, not two saves mixed.
  if (game::WriteSaveText(*read) != *text)
    problems.push_back("the file is not what the game writes for the city it holds");
  for (const auto& entry : fs::directory_iterator(checkDir, ec))
    if (entry.path().filename().string().find("unusable") != std::string::npos)
      problems.push_back("the restore set the file aside");
  if (!game::DataManager::PLAYER || game::DataManager::PLAYER->Structures.size() !=
                                        read->Structures.size())
    problems.push_back("the restored city is not the saved one");
  for (const std::string& line : CheckRunningCity(world)) problems.push_back(line);
  if (const game::Player* c = game::DataManager::PLAYER.get()) {
    structures = long(c->Structures.size());
    money = c->Money;
    // Without a road nothing can be built any more: as good as broke.
    if (std::none_of(c->Structures.begin(), c->Structures.end(),
                     [](const game::StructurePtr& s) { return s->Tur == 0; }))
      money = 0;
  }
  return problems;
}

KillResult RunKillTest(const KillOptions& o) {
  const auto start = std::chrono::steady_clock::now();
  KillResult r;
  std::error_code ec;
  fs::remove_all(o.dir, ec);
  const fs::path cityDir = o.dir / "city", checkDir = o.dir / "check";
  fs::create_directories(cityDir);
  // Templates and sounds are made once here and every child inherits them; the music is made
  // on a thread of its own, which a child would wait for forever, so it must be done first.
  std::atomic<float> progress{0};
  game::PrepareCityScene(progress);
  content::SoundLibrary::MusicTracks();
  std::mt19937_64 random(o.seed);
  std::uniform_int_distribution<int> delay(0, o.maxDelayMicroseconds);

  for (int n = 0; n < o.kills; ++n) {
    int fds[2];
    if (pipe(fds) != 0) break;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) break;
    if (child == 0) {
      close(fds[0]);
      GrowCity(cityDir, o.seed * 100003 + n, n, fds[1]);
    }
    close(fds[1]);
    const bool ready = WaitForReady(fds[0]);
    close(fds[0]);
    if (ready) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ++r.kills;
    // A kill in the middle of a save leaves its temporary file (the child cleared those of
    // earlier kills when it opened the city).
    const int temporaries = CountTemporaries(cityDir);
    r.mostTemporaries = std::max(r.mostTemporaries, temporaries);
    if (temporaries > 0) ++r.midSave;

    long structures = 0, money = 0;
    std::vector<std::string> problems =
        ready ? CheckSaveFile(cityDir, checkDir, structures, money)
              : std::vector<std::string>{"the child never got going"};
    r.lastStructures = structures;
    r.peakStructures = std::max(r.peakStructures, structures);
    // A city that cannot build anything more would only be killed while it idles.
    if (problems.empty() && money < kBrokeCity) {
      fs::remove(cityDir / game::kSaveFileName, ec);
      ++r.cities;
    }
    if (!problems.empty()) {
      ++r.unusable;
      if (r.failures.size() < 20)
        r.failures.push_back(fmt::format("kill {}: {}", n + 1, problems.front()));
    }
    if (o.progress && (n + 1) % 50 == 0)
      o.progress(fmt::format("{} kills, {} unusable, {} mid-save, city {} of {} structures, {:.0f} s",
                             r.kills, r.unusable, r.midSave, r.cities, structures,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                           start).count()));
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

}  // namespace stress
