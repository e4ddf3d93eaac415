// Parsing of the game's command line.
#include "app/options.h"

#include "app/city_bench.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {
// Turns argv into an Options value, or into an error text and no value at the first bad argument.
// ParseOptions walks the arguments once; a shared lambda fetches the value of an option, and
// ParseNumber accepts a number only if it uses up the whole text, so "12x" fails. Ranges are
// checked here, so callers can rely on them, while combinations of options are left to the caller.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// A string literal, so the pointer stays valid and nobody frees it. The text is kept by hand: a
// change to an option in ParseOptions needs one here.
const char* UsageText() {
  return "Usage: pomerin [options]\n"
         "  --headless          run without a window, sound or GPU\n"
         "  --frames N          run N frames, then quit (without --script, 1/60 s each)\n"
         "  --screenshot FILE   write the last frame as PNG (window only)\n"
         "  --data-dir DIR      private data directory (save file, settings, log)\n"
         "  --server URL        score server (default http://127.0.0.1:8631)\n"
         "  --seed N            seed the random generator\n"
         "  --sample            show the engine sample scene\n"
         "  --gallery           show every building, road piece and prop\n"
         "  --bench N           render benchmark with N objects; prints frame times\n"
         "  --bench-postfx      with --bench: frames take turns with the effect off, on, all\n"
         "  --bench-city VIEW   full-city benchmark, VIEW default or wide; frame times, memory\n"
         "  --render-scale S    draw the 3D scene at S (0.5 to 1) of the window; auto: when\n"
         "                      over the frame budget, no edge smoothing, then lower scales\n"
         "  --draw-threads N    threads that draw the 3D scene, 1 or 2 (default 2: each half\n"
         "                      the screen, on machines with more than two cores)\n"
         "  --script FILE       play the player actions listed in FILE\n"
         "  --postfx on|off|all the post-processing effect for this run (default: the setting)\n"
         "  --menu              open on the main menu (also with --headless, --script, --frames)\n"
         "  --help              this text\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Moves i past the value, so the loop does not read it as an option. It takes whatever
    // follows: "--script --menu" names a script called "--menu".
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--sample") {
      o.sample = true;
    } else if (a == "--bench-postfx") {
      o.benchPostFx = true;
    } else if (a == "--menu") {
      o.menu = true;
    } else if (a == "--gallery") {
      o.gallery = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad option later on still ends in an error.
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // Zero is accepted and means the same as leaving the option out: run until closed.
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number";
        return std::nullopt;
      }
    } else if (a == "--bench") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.benchObjects) || o.benchObjects <= 0) {
        error = "--bench needs a positive whole number";
        return std::nullopt;
      }
    } else if (a == "--bench-city") {
      if (!value(v)) return std::nullopt;
      // Parsed only to check the name. The text itself is stored, and main parses it again.
      if (!ParseCityBenchView(v)) {
        error = "--bench-city needs default or wide";
        return std::nullopt;
      }
      o.benchCity = v;
    } else if (a == "--render-scale") {
      if (!value(v)) return std::nullopt;
      // Assigned on each use, so "--render-scale auto --render-scale 0.8" ends with a fixed 0.8.
      // In the opposite order the 0.8 stays as the scale and the adaptive mode is on.
      o.adaptiveQuality = v == "auto";
      if (!o.adaptiveQuality &&
          (!ParseNumber(v, o.renderScale) || o.renderScale < 0.5f || o.renderScale > 1)) {
        error = "--render-scale needs a number from 0.5 to 1, or auto";
        return std::nullopt;
      }
    } else if (a == "--draw-threads") {
      if (!value(v)) return std::nullopt;
      // Compared as text, so "02" is refused.
      if (v != "1" && v != "2") {
        error = "--draw-threads needs 1 or 2";
        return std::nullopt;
      }
      o.parallelDrawing = v == "2";
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // Left unset because it is read only after a successful parse. The type is unsigned, so
      // from_chars refuses a minus sign.
      std::uint64_t s;
      if (!ParseNumber(v, s)) {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
      o.seed = s;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = v;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--postfx") {
      if (!value(v)) return std::nullopt;
      if (v != "on" && v != "off" && v != "all") {
        error = "--postfx needs on, off or all";
        return std::nullopt;
      }
      // Both flags are written each time, so the last --postfx wins: on gives true and false, off
      // gives false and false, all gives true and true.
      o.postProcess = v != "off";
      o.postProcessAll = v == "all";
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--server") {
      if (!value(v)) return std::nullopt;
      o.server = v;
    } else {
      error = "unknown option " + std::string(a);
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
