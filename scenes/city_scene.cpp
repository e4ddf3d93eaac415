// The game scene: map, surroundings, camera, sun, the game's components and the score board.
#include "scenes/city_scene.h"

#include "audio/music_manager.h"
#include "construction/randomize_terrain.h"
#include "city/data_manager.h"
#include "content/audio/sound_library.h"
#include "content/template_library.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "online/hs_controller.h"
#include "online/score_panel.h"
#include "scenes/city_content.h"
#include "ui/in_game_menus.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Left in a city scene whose content could not be read.
struct CityStartFailure : engine::Component {};

SceneObject& Place(engine::Engine& e, const char* name, const Vec3& at = Vec3(0)) {
  return e.scene().Instantiate(*content::Templates().Get(name), at, 0);
}

void MakeCameraAndSun(engine::Engine& e) {
  SceneObject& cam = e.scene().Create("Main Camera");
  cam.AddComponent<engine::Camera>().fieldOfView = 45;
  cam.SetPosition({31, 58, -24});
  cam.LookAt({31, 0, 27});
  SceneObject& sun = e.scene().Create("Sun");
  sun.SetLocalEulerAngles({50, 150, 0});
  sun.AddComponent<engine::Light>().intensity = 1.1f;
}

// Trees and rocks on the island around the map, in four strips outside the 64 x 64 field.
void ScatterDecor(engine::Engine& e) {
  struct Strip {
    float minX, maxX, minZ, maxZ;
    int trees, pines, rocks;
  };
  const Strip strips[] = {{-40, -5, -40, 104, 40, 50, 8},
                          {67, 102, -40, 104, 40, 50, 8},
                          {-5, 67, -40, -5, 25, 30, 6},
                          {-5, 67, 67, 104, 25, 30, 6}};
  const auto& t = content::Templates();
  for (const Strip& s : strips) {
    auto& terrain = e.scene().Create("Terrain").AddComponent<RandomizeTerrain>();
    terrain.Props = {t.Get("decor.tree"), t.Get("decor.pine"), t.Get("decor.rock")};
    terrain.Ammounts = {s.trees, s.pines, s.rocks};
    terrain.TerrainMinX = s.minX;
    terrain.TerrainMaxX = s.maxX;
    terrain.TerrainMinZ = s.minZ;
    terrain.TerrainMaxZ = s.maxZ;
  }
}

void MakeMusic(engine::Engine& e) {
  SceneObject& o = e.scene().Create("Music");
  o.AddComponent<engine::AudioSource>();
  o.AddComponent<MusicManager>().Musics = content::SoundLibrary::MusicTracks();
}

// Until the HUD arrives, a corner button opens and closes the score board.
void MakeScoreBoard(engine::Engine& e) {
  HSController& board = BuildScoreBoard(e);
  board.population = [] { return DataManager::PLAYER ? DataManager::PLAYER->Population : 0; };
  SceneObject& b = e.scene().Create("ScoresButton");
  auto& rect = b.AddComponent<engine::UiRect>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.anchoredPosition = {-16, -16};
  rect.sizeDelta = {120, 44};
  auto& button = b.AddComponent<engine::Button>();
  button.label = "Scores";
  engine::Handle<HSController> h(board.object().handle(), &board);
  button.AddListener([h] {
    if (h) h->Toggle();
  });
}

}  // namespace

void PrepareCityScene(std::atomic<float>& progress) {
  content::SoundLibrary::PrepareMusic();
  content::Templates();
  progress = 0.6f;
  content::SoundLibrary::Effects();
  progress = 1;
}

void BuildCityScene(engine::Engine& e, const CitySceneOptions& options) {
  std::string error;
  const auto content = LoadCityContent(error);
  if (!content) {
    engine::log::Error("The city cannot start: {}", error);
    e.scene().Create("CityStartFailure").AddComponent<CityStartFailure>();
    e.Quit();
    return;
  }
  const CityWorld world = WireCityWorld(e, *content);
  if (options.propSeed) {
    world.propsManager->seeded = true;
    world.propsManager->seed = *options.propSeed;
  }
  MakeCameraAndSun(e);
  Place(e, "ground.map");
  Place(e, "ground.island");
  SceneObject& rich = Place(e, "water.rich");
  SceneObject& simple = Place(e, "water.simple");
  simple.SetActive(false);
  world.dataManager->OpenGL3Water = rich.handle();
  world.dataManager->OpenGL2Water = simple.handle();
  ScatterDecor(e);
  MakeMusic(e);
  MakeScoreBoard(e);
  BuildInGameMenus(e);

  if (!options.script.empty()) {
    auto& runner = e.scene().Create("CommandScript").AddComponent<CommandScriptRunner>();
    runner.commands = options.script;
    runner.world = world;
    runner.name = options.scriptName;
    if (auto clock = options.clock)
      runner.advanceClock = [clock](std::chrono::seconds by) { clock->Advance(by); };
  }
}

bool CityScriptFailed(engine::Engine& e) {
  bool failed = false;
  e.scene().ForEachObject([&](SceneObject& o) {
    if (auto* r = o.GetComponent<CommandScriptRunner>()) failed = failed || r->failed();
  });
  return failed;
}

bool CityStartFailed(engine::Engine& e) {
  bool failed = false;
  e.scene().ForEachObject(
      [&](SceneObject& o) { failed = failed || o.GetComponent<CityStartFailure>(); });
  return failed;
}

void SaveCityOnQuit() { DataManager::Save(); }

}  // namespace game
