// Command-line options of the game executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  long frames = 0;  // 0: run until closed
  std::string screenshot;
  std::string dataDir;
  std::string server;
  std::optional<std::uint64_t> seed;
  bool sample = false;     // the engine sample scene instead of the game
  bool gallery = false;    // every authored template laid out for viewing
  int benchObjects = 0;    // >0: render-benchmark scene with that many objects
  std::string script;      // a command script of player actions to run
  // The post-processing chain (--postfx on|off|all) for this run; unset: the stored setting.
  std::optional<bool> postProcess;
  bool postProcessAll = false;  // every effect of the chain on
  bool benchPostFx = false;     // with --bench: frames take turns off / on / all
  bool menu = false;  // open on the main menu even in a headless, scripted or counted run
  float renderScale = 1;        // share of the window the 3D scene is drawn at (0.5 .. 1)
  bool parallelDrawing = true;  // --draw-threads 2: the 3D scene drawn by two threads
  bool adaptiveQuality = false;  // --render-scale auto: antialiasing, then scale, as needed
  std::string benchCity;        // "default" or "wide": the full-city benchmark from that view
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
