// The main menu scene: backdrop, camera, menu panel and the F11 / F12 keys.
#include "scenes/menu_scene.h"

#include "content/menu_backdrop.h"
#include "content/template_library.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "extras/rotator.h"
#include "ui/main_menu.h"
#include "ui/shortcut_keys.h"

namespace game {

// Builds the menu's view from templates: ground, water and backdrop pieces, then a camera on a
// turning pivot, a sun, and last the menu with its keys. The menu is built after the water because
// it is given handles to both water objects.
void BuildMenuScene(engine::Engine& e) {
  namespace backdrop = content::menu_backdrop;
  using engine::Vec3;
  e.time().timeScale = 1;  // a city left from its pause menu stood still
  const auto& templates = content::Templates();
  e.scene().Instantiate(*templates.Get("ground.map"), Vec3(0), 0);
  e.scene().Instantiate(*templates.Get("ground.island"), Vec3(0), 0);
  engine::SceneObject& rich = e.scene().Instantiate(*templates.Get("water.rich"), Vec3(0), 0);
  engine::SceneObject& simple = e.scene().Instantiate(*templates.Get("water.simple"), Vec3(0), 0);
  // Both kinds of water are created but only the rich one starts active; the menu gets a handle to
  // the hidden one too.
  simple.SetActive(false);
  // A piece whose template is not in the library is left out.
  for (const backdrop::Piece& p : backdrop::kPieces)
    if (auto t = templates.Get(p.templateName)) e.scene().Instantiate(*t, p.at, p.yaw);

  engine::SceneObject& pivot = e.scene().Create("Camera Pivot");
  pivot.SetPosition(backdrop::kFocus);
  pivot.AddComponent<Rotator>().rotateAmmount = {0, backdrop::kTurnPerFrame, 0};
  // As a child of the pivot, the camera is carried around kFocus when the pivot turns.
  engine::SceneObject& cam = e.scene().Create("Main Camera", &pivot);
  cam.AddComponent<engine::Camera>().fieldOfView = 45;
  cam.SetLocalPosition(backdrop::kCameraOffset);
  // The aim depends on where the camera stands, so the position is set first.
  cam.LookAt(backdrop::kFocus + backdrop::kLookOffset);
  engine::SceneObject& sun = e.scene().Create("Sun");
  sun.SetLocalEulerAngles(backdrop::kSunAngles);
  sun.AddComponent<engine::Light>().intensity = 1.1f;

  MainMenu& menu = BuildMainMenu(e);
  menu.OpenGL3Water = rich.handle();
  menu.OpenGL2Water = simple.handle();
  BuildShortcutKeys(e);
}

}  // namespace game
