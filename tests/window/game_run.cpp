// Runs the game executable under the test's display and reads back its screenshot.
#include "window/game_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "window/sdl_events.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace window_test {

namespace fs = std::filesystem;

// The bounds are half-open, so x1 and y1 lie outside and the region must hold at least one pixel.
// A 10 x 10 region averages 300 channel values.
double Png::Mean(int x0, int y0, int x1, int y1) const {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) sum += at(x, y)[c];
  return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

Png LoadPng(const fs::path& file) {
  Png p;
  int n = 0;
  // The last argument makes stb deliver three channels whatever the file stores, which the stride
  // of 3 in at() relies on. If loading fails, rgb stays empty.
  if (unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3)) {
    p.rgb.assign(data, data + std::size_t(p.w) * p.h * 3);
    stbi_image_free(data);
  }
  return p;
}

engine::Vec2 WidgetCentre(engine::Engine& engine, const std::string& name) {
  // The negative start marks "not found". If several visible widgets share the name, the last one
  // visited wins.
  engine::Vec2 centre{-1};
  engine.scene().ForEachObject([&](engine::SceneObject& o) {
    if (o.name != name || !o.activeInHierarchy()) return;
    if (auto* r = o.GetComponent<engine::UiRect>(); r && r->visible())
      centre = r->screenRect().center();
  });
  EXPECT_GE(centre.x, 0) << name << " is not on screen";
  return centre;
}

const fs::path& ProcessTempDir() {
  // Named after the process, so two checkouts testing at once never share a folder; gone when
  // the tests end.
  struct Owned {
    fs::path dir = fs::temp_directory_path() / ("pomerin-window-" + std::to_string(getpid()));
    ~Owned() {
      // The error_code overload reports a failed removal here instead of throwing out of a
      // destructor at exit.
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  };
  static const Owned owned;
  return owned.dir;
}

fs::path RunDir(const std::string& name) {
  // One directory per test and run name, so tests run side by side never share a file.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, and the folder's name is then just "-" and the
  // run's name.
  const std::string owner = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
  const fs::path dir = ProcessTempDir() / (owner + "-" + name);
  // A folder that already exists keeps its contents, so a save or script written before RunGame is
  // still there when RunGame asks for the same folder.
  static_cast<void>(fs::create_directories(dir / "data"));
  return dir;
}

std::unique_ptr<engine::Engine> MakeTestEngine(const fs::path& dataDir, std::uint64_t seed) {
  engine::EngineOptions o;
  o.dataDir = dataDir;
  o.seed = seed;
  o.seeded = true;
  o.persistSettings = false;
  auto e = std::make_unique<engine::Engine>(std::move(o));
  e->settings().Set("ServerURL", "http://127.0.0.1:1");
  return e;
}

int RunGame(const std::string& name, const std::string& args, fs::path& shot) {
  const fs::path dir = RunDir(name);
  shot = dir / "shot.png";
  // A second run under the same name must not leave the first run's picture to be read as its own.
  fs::remove(shot);
  const std::string cmd = std::string(POMERIN_GAME_EXE) + " " + args + " --data-dir " +
                          (dir / "data").string() + " --screenshot " + shot.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1";
  // This is the raw wait status, not the exit code: a game that exits with 1 gives 256 on Linux.
  // Compare it with 0 only.
  return std::system(cmd.c_str());
}

namespace {

// Stands in the events' device field: SDL's own mouse is 0, touch a reserved id.
constexpr Uint32 kTestMouse = 0x7e57;

bool IsPointerEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_MOUSEWHEEL;
}

// SDL drops an event when its filter returns 0. Pushed events pass through here too, so the test's
// own must carry kTestMouse.
int DropOtherPointers(void*, SDL_Event* e) {
  if (!IsPointerEvent(e->type)) return 1;
  const Uint32 device = e->type == SDL_MOUSEMOTION  ? e->motion.which
                        : e->type == SDL_MOUSEWHEEL ? e->wheel.which
                                                    : e->button.which;
  return device == kTestMouse;
}

}  // namespace

TestPointer::TestPointer() { SDL_SetEventFilter(DropOtherPointers, nullptr); }

// SDL holds one filter per process, so the end of any TestPointer lifts the filtering for all of
// them.
TestPointer::~TestPointer() { SDL_SetEventFilter(nullptr, nullptr); }

void TestPointer::Push(Uint32 type, int x, int y, float wheel) const {
  // A wheel event carries no x and y from here, so push a motion first to place the pointer. Types
  // other than motion and wheel become left-button events.
  SDL_Event e = type == SDL_MOUSEMOTION  ? Motion(x, y, kTestMouse)
                : type == SDL_MOUSEWHEEL ? Wheel(0, wheel, SDL_MOUSEWHEEL_NORMAL, kTestMouse)
                                         : Button(type, SDL_BUTTON_LEFT, x, y, kTestMouse);
  SDL_PushEvent(&e);
}

DamagedContent::DamagedContent(const fs::path& dir) : dir_(dir) {
  const fs::path source = POMERIN_CONTENT_DIR;
  fs::create_directories(dir_);
  fs::copy_file(source / "props.json", dir_ / "props.json", fs::copy_options::overwrite_existing);
  std::ifstream in(source / "catalogue.json", std::ios::binary);
  const std::string catalogue((std::istreambuf_iterator<char>(in)), {});
  // The temporary stream closes at the end of the statement, so the cut file is complete on disk
  // before the variable points to it. Of 900 bytes, 300 remain.
  std::ofstream(dir_ / "catalogue.json", std::ios::binary)
      << catalogue.substr(0, catalogue.size() / 3);
  // The value is copied because setenv may invalidate the pointer from getenv. An unset variable
  // leaves saved_ empty, and the destructor then unsets it again.
  if (const char* was = std::getenv("POMERIN_CONTENT_DIR")) saved_ = was;
  setenv("POMERIN_CONTENT_DIR", dir_.c_str(), 1);
}

DamagedContent::~DamagedContent() {
  if (saved_)
    setenv("POMERIN_CONTENT_DIR", saved_->c_str(), 1);
  else
    unsetenv("POMERIN_CONTENT_DIR");
}

// The menu test compares this with the whole text on screen, so it must match the game's wording
// exactly.
std::string DamagedContent::fault() const {
  return (dir_ / "catalogue.json").string() + ": not valid JSON: it ends too early (cut short?)";
}

}  // namespace window_test
