// The game scene: map, surroundings, camera, sun, the game's components and the score board.
#include "scenes/city_scene.h"

#include "audio/music_manager.h"
#include "construction/randomize_terrain.h"
#include "city/data_manager.h"
#include "content/audio/sound_library.h"
#include "content/controls.h"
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
#include "input/input_manager.h"
#include "online/hs_controller.h"
#include "online/score_panel.h"
#include "scenes/city_content.h"
#include "content/audio/ambience.h"
#include "content/materials.h"
#include "content/rain.h"
#include "content/sky_presets.h"
#include "sim/time_manager.h"
#include "ui/display_settings.h"
#include "ui/election_panels.h"
#include "ui/hud.h"
#include "ui/in_game_menus.h"
#include "ui/start_failure_screen.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Vec3;

// Left in a city scene whose content could not be read.
struct CityStartFailure : engine::Component {};

// The name must be one the template library knows, as the result is dereferenced at once.
SceneObject& Place(engine::Engine& e, const char* name, const Vec3& at = Vec3(0)) {
  return e.scene().Instantiate(*content::Templates().Get(name), at, 0);
}

// Holds references to components owned by the scene, so it is good only while the camera and sun
// objects exist.
struct CameraAndSun {
  engine::Camera& camera;
  engine::Light& sun;
};

CameraAndSun MakeCameraAndSun(engine::Engine& e) {
  SceneObject& cam = e.scene().Create("Main Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 45;
  cam.SetPosition(content::controls::kDefaultCameraPosition);
  // The pitch is worked out from the start height by InputManager's own function, so raising or
  // lowering the default position also changes the tilt of the opening view.
  cam.SetLocalEulerAngles({InputManager::PitchForHeight(content::controls::kDefaultCameraPosition.y),
                           content::controls::kDefaultCameraYaw, 0});
  SceneObject& sun = e.scene().Create("Sun");
  sun.SetLocalEulerAngles({50, 150, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.intensity = 1.1f;
  return {camera, light};
}

// Trees and rocks on the island around the map, in four strips outside the 64 x 64 field.
void ScatterDecor(engine::Engine& e) {
  struct Strip {
    float minX, maxX, minZ, maxZ;
    int trees, pines, rocks;
  };
  // The first two strips run the whole depth from -40 to 104, and the other two fill only x from
  // -5 to 67 between them, so no corner is planted twice. When an edge moves, its neighbours'
  // edges must move with it.
  const Strip strips[] = {{-40, -5, -40, 104, 40, 50, 8},
                          {67, 102, -40, 104, 40, 50, 8},
                          {-5, 67, -40, -5, 25, 30, 6},
                          {-5, 67, 67, 104, 25, 30, 6}};
  const auto& t = content::Templates();
  for (const Strip& s : strips) {
    auto& terrain = e.scene().Create("Terrain").AddComponent<RandomizeTerrain>();
    terrain.Props = {t.Get("decor.tree"), t.Get("decor.pine"), t.Get("decor.rock")};
    // Amounts go by position: this order must match the order of Props above.
    terrain.Ammounts = {s.trees, s.pines, s.rocks};
    terrain.TerrainMinX = s.minX;
    terrain.TerrainMaxX = s.maxX;
    terrain.TerrainMinZ = s.minZ;
    terrain.TerrainMaxZ = s.maxZ;
  }
}

// Each call makes a new Skybox and copies the preset into it, so changing one Weather's sky
// touches neither the preset nor another Weather.
Weather MakeWeather(const content::SkyPreset& preset) {
  auto skybox = std::make_shared<Skybox>();
  *skybox->sky = preset.sky;
  skybox->fog = preset.fog;
  skybox->ambient = preset.ambient;
  skybox->sunColor = preset.sunColor;
  return {skybox, preset.light};
}

// The source is returned without a clip; WireCalendar assigns one afterwards.
engine::Handle<engine::AudioSource> MakeAmbience(engine::Engine& e, const char* name, float volume) {
  SceneObject& o = e.scene().Create(name);
  auto& source = o.AddComponent<engine::AudioSource>();
  source.loop = true;
  source.volume = volume;
  return {o.handle(), &source};
}

// The calendar's scene side: skies, sun and moon, ambience, rain, lit windows, election
// widgets. The day sky shows until the calendar decides otherwise.
void WireCalendar(engine::Engine& e, TimeManager& time, engine::Light& sun,
                  const std::vector<engine::ObjectHandle>& hud) {
  // Moon holds the day sky, whatever its name suggests, and it must be filled before ShowSky below
  // reads it.
  time.Moon = MakeWeather(content::DaySky());
  time.NightWeather = MakeWeather(content::NightSky());
  time.Rainy = MakeWeather(content::RainSky());
  ShowSky(e.render(), *time.Moon.skybox);
  time.MainLight = {sun.object().handle(), &sun};
  time.ForestAudio = MakeAmbience(e, "ForestAudio", 0.35f);
  // At volume 0 the rain source is silent from the start, and unlike the forest source it is not
  // set to play on awake here.
  time.RainAudio = MakeAmbience(e, "RainAudio", 0);
  time.ForestDay = content::SoundLibrary::Ambience(content::AmbienceKind::kForestDay);
  time.ForestNight = content::SoundLibrary::Ambience(content::AmbienceKind::kForestNight);
  time.ForestAudio->clip = time.ForestDay;  // a city opening by day hears the day forest
  time.ForestAudio->playOnAwake = true;
  time.RainAudio->clip = content::SoundLibrary::Ambience(content::AmbienceKind::kRain);
  SceneObject& rain = Place(e, "weather.rain");
  // This is a function rather than a stored flag, so each call reads the current reduced motion
  // setting. It refers to the engine, which must outlive the rain object.
  rain.GetComponent<content::RainFall>()->streaksOff = [&e] {
    return DisplaySettings::ReducedMotion(e.settings());
  };
  rain.SetActive(false);
  time.RainFX = rain.handle();
  time.Materials = {content::WindowMaterial()};
  BuildElectionPanels(e, time, hud);
}

void MakeMusic(engine::Engine& e) {
  SceneObject& o = e.scene().Create("Music");
  o.AddComponent<engine::AudioSource>();
  o.AddComponent<MusicManager>().Musics = content::SoundLibrary::MusicTracks();
}

// A corner button opens and closes the score board, which stays over the other panels.
SceneObject& MakeScoreBoard(engine::Engine& e) {
  HSController& board = BuildScoreBoard(e);
  // PLAYER is looked up at each call and not captured here, so the board can be built before there
  // is a player; until then the population counts as 0.
  board.population = [] { return DataManager::PLAYER ? DataManager::PLAYER->Population : 0; };
  SceneObject& b = e.scene().Create("ScoresButton");
  auto& rect = b.AddComponent<engine::UiRect>();
  // Both anchors on one point keep the button from stretching with the screen: sizeDelta is its
  // full size, and the position is measured from the top right corner.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.anchoredPosition = {-16, -kHudRowTop};
  rect.sizeDelta = {120, 64};
  auto& button = b.AddComponent<engine::Button>();
  button.label = "Scores";
  // The button is not a child of the board, so it may outlive it. The handle lets the listener
  // notice that and do nothing, where a plain reference would dangle.
  engine::Handle<HSController> h(board.object().handle(), &board);
  button.AddListener([h] {
    if (h) h->Toggle();
  });
  return b;
}

}  // namespace

// Does the libraries' work ahead of the scene and drops the results. It takes no engine and so
// builds no scene objects, and progress is atomic so that another thread can watch it: 0.6 after
// music and templates, 1 after the effects.
void PrepareCityScene(std::atomic<float>& progress) {
  content::SoundLibrary::PrepareMusic();
  content::Templates();
  progress = 0.6f;
  content::SoundLibrary::Effects();
  progress = 1;
}

// Content is loaded before any object is created, so a fault leaves just the marker object and the
// failure screen. After that, WireCityWorld must come first, because the later steps fill in
// fields of the managers it returns: camera, water, calendar and script runner.
void BuildCityScene(engine::Engine& e, const CitySceneOptions& options) {
  std::string error;
  const auto content = LoadCityContent(error);
  if (!content) {
    engine::log::Error("The city cannot start: {}", error);
    e.scene().Create("CityStartFailure").AddComponent<CityStartFailure>();
    BuildStartFailureScreen(e, error);
    if (options.quitOnStartFailure) e.Quit();
    return;
  }
  const CityWorld world = WireCityWorld(e, *content);
  // The test asks whether a seed was given, not what it is, so 0 works as a seed like any other
  // number.
  if (options.propSeed) {
    world.propsManager->seeded = true;
    world.propsManager->seed = *options.propSeed;
  }
  const CameraAndSun view = MakeCameraAndSun(e);
  engine::Light& sun = view.sun;
  world.inputManager->mainCamera = {view.camera.object().handle(), &view.camera};
  Place(e, "ground.map");
  Place(e, "ground.island");
  SceneObject& rich = Place(e, "water.rich");
  SceneObject& simple = Place(e, "water.simple");
  // Both water objects are built and handed over, but the scene opens with only the rich one
  // active.
  simple.SetActive(false);
  world.dataManager->OpenGL3Water = rich.handle();
  world.dataManager->OpenGL2Water = simple.handle();
  ScatterDecor(e);
  MakeMusic(e);
  // This returns the corner button, not the board. It must exist before WireCalendar, which passes
  // it on to the election panels together with the HUD.
  SceneObject& scores = MakeScoreBoard(e);
  WireCalendar(e, *world.timeManager, sun, {scores.handle(), world.hud});
  BuildInGameMenus(e);

  if (!options.script.empty()) {
    auto& runner = e.scene().Create("CommandScript").AddComponent<CommandScriptRunner>();
    runner.commands = options.script;
    runner.world = world;
    runner.name = options.scriptName;
    runner.progress = options.scriptProgress;
    // Without a clock in the options advanceClock stays unset.
    if (auto clock = options.clock)
      runner.advanceClock = [clock](std::chrono::seconds by) { clock->Advance(by); };
  }
}

// Looks through the objects in the scene for script runners, so it answers false when no script
// was given, and must be asked while the city scene is still loaded.
bool CityScriptFailed(engine::Engine& e) {
  bool failed = false;
  e.scene().ForEachObject([&](SceneObject& o) {
    if (auto* r = o.GetComponent<CommandScriptRunner>()) failed = failed || r->failed();
  });
  return failed;
}

// Finds the marker that BuildCityScene leaves when loading fails; the answer is lost once that
// scene's objects are gone.
bool CityStartFailed(engine::Engine& e) {
  bool failed = false;
  e.scene().ForEachObject(
      [&](SceneObject& o) { failed = failed || o.GetComponent<CityStartFailure>(); });
  return failed;
}

void SaveCityOnQuit() { DataManager::Save(); }

}  // namespace game
