// Registration of the main menu, loading screen and city scenes.
#include "scenes/game_scenes.h"

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/scene_manager.h"
#include "scenes/menu_scene.h"
#include "ui/loading_screen.h"
#include "ui/shortcut_keys.h"

namespace game {

// Ties each scene number to a name, an optional preparation step and a build function; only the
// city has a preparation step.
void RegisterGameScenes(engine::Engine& e, CitySceneOptions city) {
  e.scenes().Register(kMainMenuScene, {"Main menu", {}, BuildMenuScene});
  e.scenes().Register(kLoadingScene, {"Loading", {}, [](engine::Engine& en) {
                                        BuildLoadingScreen(en);
                                        BuildShortcutKeys(en);
                                      }});
  // The lambda owns the options, so they outlive this call. Rebuilding the city uses them again,
  // including the shared scriptProgress counter.
  e.scenes().Register(kGameScene,
                      {"City", PrepareCityScene,
                       [city = std::move(city)](engine::Engine& en) { BuildCityScene(en, city); }});
}

}  // namespace game
