// A city scene over damaged content: one log line, the fault on the failure screen, no city,
// and the game ends (at once when nobody watches, else by the screen's Quit button).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "scenes/city_scene.h"
#include "support/scratch_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Starts a city scene over a catalogue cut to its first third and checks how the game gives up.
// SetUp lays out the damaged content, points the POMERIN_CONTENT_DIR environment variable at it
// and captures the log; Start then builds the scene and steps one frame. The two tests differ in
// quitOnStartFailure: with it the engine asks to quit by itself, without it the failure screen
// waits for its button. The environment, the log capture and DataManager's statics belong to the
// whole process, so TearDown restores or resets them.
class CityStartFailureTest : public engine::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    DataManager::ResetStatics();
    // The props are fine; the catalogue breaks off in the middle.
    const fs::path source = POMERIN_CONTENT_DIR;
    fs::create_directories(content());
    fs::copy_file(source / "props.json", content() / "props.json");
    const std::string catalogue = engine::ReadFile(source / "catalogue.json").value();
    std::ofstream(content() / "catalogue.json") << catalogue.substr(0, catalogue.size() / 3);
    // In quotes this is the environment variable, not the macro used for source above. The value
    // is copied, as the pointer from getenv may not outlast the setenv below.
    if (const char* was = std::getenv("POMERIN_CONTENT_DIR")) saved_ = was;
    setenv("POMERIN_CONTENT_DIR", content().c_str(), 1);
    engine::log::SetCapture(&log_);
  }
  // Capture ends first, since log_ goes away with the fixture, and the engine is destroyed before
  // the statics and the scratch directory it used are cleared.
  void TearDown() override {
    engine::log::SetCapture(nullptr);
    if (saved_)
      setenv("POMERIN_CONTENT_DIR", saved_->c_str(), 1);
    else
      unsetenv("POMERIN_CONTENT_DIR");
    engine_.reset();
    DataManager::ResetStatics();
    ScratchDirTest::TearDown();
  }
  fs::path content() const { return dir_ / "content"; }
  std::string fault() const {
    return (content() / "catalogue.json").string() +
           ": not valid JSON: it ends too early (cut short?)";
  }

  engine::Engine& Start(bool quitOnStartFailure) {
    engine::EngineOptions o;
    o.dataDir = dir_ / "data";
    o.persistSettings = false;
    engine_ = std::make_unique<engine::Engine>(std::move(o));
    CitySceneOptions city;
    city.quitOnStartFailure = quitOnStartFailure;
    BuildCityScene(*engine_, city);
    engine_->Step(1.f / 60);
    return *engine_;
  }
  // A missing or hidden object gives a text of its own, so the comparison fails with a readable
  // value. A shown object must have a Text component.
  std::string Shown(engine::Engine& e, const char* name) {
    const engine::SceneObject* o = e.scene().FindByName(name);
    if (!o || !o->activeInHierarchy()) return "(not shown)";
    return o->GetComponent<engine::Text>()->text;
  }

  std::vector<std::string> log_;
  std::optional<std::string> saved_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(CityStartFailureTest, UnwatchedRunLogsTheFaultOnceAndQuitsWithoutACity) {
  engine::Engine& e = Start(true);
  EXPECT_TRUE(CityStartFailed(e));
  EXPECT_TRUE(e.quitRequested());
  EXPECT_EQ(DataManager::PLAYER, nullptr);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "PlayerData.json"));
  int lines = 0;
  // Counts the headline alone, so a second line with another fault would be noticed as well.
  for (const std::string& line : log_)
    lines += line.find("The city cannot start") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_NE(std::find_if(log_.begin(), log_.end(),
                         [&](const std::string& l) {
                           return l.find("The city cannot start: " + fault()) != std::string::npos;
                         }),
            log_.end());
}

TEST_F(CityStartFailureTest, WatchedRunShowsTheFaultUntilQuitIsPressed) {
  engine::Engine& e = Start(false);
  EXPECT_TRUE(CityStartFailed(e));
  EXPECT_EQ(Shown(e, "Title"), "The city cannot start");
  EXPECT_EQ(Shown(e, "StartFailureMessage"), fault());
  for (int i = 0; i < 5; ++i) e.Step(1.f / 60);
  EXPECT_FALSE(e.quitRequested());  // waits for the player
  engine::SceneObject* quit = e.scene().FindByName("Quit");
  ASSERT_NE(quit, nullptr);
  // Click() is called directly, without the pointer, so the button's visibility is checked
  // beforehand.
  ASSERT_TRUE(quit->activeInHierarchy());
  quit->GetComponent<engine::Button>()->Click();
  // No frame is stepped in between: the click itself must request the quit.
  EXPECT_TRUE(e.quitRequested());
}

}  // namespace
}  // namespace game
