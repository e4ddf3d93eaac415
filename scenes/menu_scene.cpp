// The main menu scene: backdrop, camera, menu panel and the F11 / F12 keys.
#include "scenes/menu_scene.h"

#include "content/template_library.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "extras/rotator.h"
#include "ui/display_settings.h"
#include "ui/main_menu.h"
#include "ui/shortcut_keys.h"

namespace game {

namespace {

using engine::Vec3;

// A hamlet by the first road of every new city, with trees around: what Play leads to.
struct Piece {
  const char* name;
  Vec3 at;
  float yaw;
};
constexpr Piece kBackdrop[] = {
    {"road.straight", {10, 0, 0}, 90},     {"road.straight", {10, 0, 2}, 90},
    {"road.three_way", {10, 0, 4}, 0},     {"road.straight", {12, 0, 4}, 0},
    {"road.straight", {14, 0, 4}, 0},      {"road.straight", {10, 0, 6}, 90},
    {"house.cottage", {8, 0, 2}, 90},      {"house.bungalow", {12, 0, 2}, 270},
    {"house.townhouse", {12, 0, 6}, 180},  {"house.farmhouse", {8, 0, 6}, 90},
    {"house.terrace", {14, 0, 6}, 180},    {"decor.tree", {5, 0, 3}, 0},
    {"decor.pine", {6, 0, 8}, 40},         {"decor.tree", {17, 0, 2}, 10},
    {"decor.pine", {16, 0, 9}, 0},         {"decor.tree", {4, 0, 10}, 70},
    {"decor.pine", {19, 0, 6}, 20},        {"decor.rock", {7, 0, -1}, 0},
};
constexpr Vec3 kFocus{11, 0, 4};
constexpr Vec3 kCameraOffset{-3, 8, -21};  // from the focus, turning with the pivot
constexpr float kTurnPerFrame = 0.03f;     // degrees

}  // namespace

void BuildMenuScene(engine::Engine& e) {
  e.time().timeScale = 1;  // a city left from its pause menu stood still
  const auto& templates = content::Templates();
  e.scene().Instantiate(*templates.Get("ground.map"), Vec3(0), 0);
  e.scene().Instantiate(*templates.Get("ground.island"), Vec3(0), 0);
  engine::SceneObject& rich = e.scene().Instantiate(*templates.Get("water.rich"), Vec3(0), 0);
  engine::SceneObject& simple = e.scene().Instantiate(*templates.Get("water.simple"), Vec3(0), 0);
  simple.SetActive(false);
  for (const Piece& p : kBackdrop)
    if (auto t = templates.Get(p.name)) e.scene().Instantiate(*t, p.at, p.yaw);

  engine::SceneObject& pivot = e.scene().Create("Camera Pivot");
  pivot.SetPosition(kFocus);
  pivot.AddComponent<Rotator>().rotateAmmount = {0, kTurnPerFrame, 0};
  engine::SceneObject& cam = e.scene().Create("Main Camera", &pivot);
  cam.AddComponent<engine::Camera>().fieldOfView = 45;
  cam.SetLocalPosition(kCameraOffset);
  cam.LookAt(kFocus + Vec3(-6, 3, 0));  // the hamlet sits right of the menu panel
  engine::SceneObject& sun = e.scene().Create("Sun");
  sun.SetLocalEulerAngles({45, 130, 0});
  sun.AddComponent<engine::Light>().intensity = 1.1f;

  MainMenu& menu = BuildMainMenu(e);
  menu.OpenGL3Water = rich.handle();
  menu.OpenGL2Water = simple.handle();
  BuildShortcutKeys(e);
}

}  // namespace game
