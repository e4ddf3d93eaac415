// Runs the game executable under the test's display and reads back its screenshot.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Engine;
}

namespace window_test {

struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
  // Mean of all channels over a region, 0..255.
  double Mean(int x0, int y0, int x1, int y1) const;
  // Fraction of pixels in a region for which pred(r, g, b) holds.
  template <class Pred>
  double Share(int x0, int y0, int x1, int y1, Pred pred) const {
    long hit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) {
        const unsigned char* c = at(x, y);
        if (pred(c[0], c[1], c[2])) ++hit;
      }
    return all ? double(hit) / all : 0;
  }
};

Png LoadPng(const std::filesystem::path& file);

// The centre of the visible widget rect of the active object with that name (screen pixels,
// origin bottom-left); a failed expectation and x = -1 when there is none.
engine::Vec2 WidgetCentre(engine::Engine& engine, const std::string& name);

// This test process's own folder under the system's temporary one, removed at exit.
const std::filesystem::path& ProcessTempDir();
// A fresh directory for one run: ProcessTempDir()/<test>-<name>, with data/ inside.
std::filesystem::path RunDir(const std::string& name);
// An engine for a test that drives the game in its own process: its data in dataDir, seeded,
// its settings kept in memory, and no score server (a local one the developer runs must not
// receive the test's city).
std::unique_ptr<engine::Engine> MakeTestEngine(const std::filesystem::path& dataDir,
                                               std::uint64_t seed);

// Runs the game with args plus --data-dir RunDir(name)/data and --screenshot; returns the
// exit status and fills shot with the screenshot's path.
int RunGame(const std::string& name, const std::string& args, std::filesystem::path& shot);

// Mouse events made by a test. While it lives the real pointer's events are dropped: under
// load the X server may deliver an enter or motion event of its own in the middle of a drag.
class TestPointer {
 public:
  TestPointer();
  ~TestPointer();
  TestPointer(const TestPointer&) = delete;
  TestPointer& operator=(const TestPointer&) = delete;
  // A motion, left-button or wheel event at window coordinates (origin top-left).
  void Push(Uint32 type, int x, int y, float wheel = 0) const;
};

// The game's content copied into dir with catalogue.json cut off after a third; the game (and
// every child process) reads it while this object lives.
class DamagedContent {
 public:
  explicit DamagedContent(const std::filesystem::path& dir);
  ~DamagedContent();
  DamagedContent(const DamagedContent&) = delete;
  DamagedContent& operator=(const DamagedContent&) = delete;
  // What the game must say: the catalogue's path and its fault.
  std::string fault() const;

 private:
  std::filesystem::path dir_;
  std::optional<std::string> saved_;  // POMERIN_CONTENT_DIR as it was
};

}  // namespace window_test
