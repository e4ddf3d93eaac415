// The loading screen (scene 1): loads the city scene in the background and shows how far it
// got as a bar and a percentage.
#pragma once

#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Engine;
class Image;
class Text;
}  // namespace engine

namespace game {

inline constexpr int kLoadingScene = 1;

class LoadingScreen : public engine::Component {
 public:
  static constexpr double kFirstWait = 0.5;  // seconds before the load begins

  engine::Handle<engine::Image> LoadingBar;  // filled left to right
  engine::Handle<engine::Text> loadingText;

  void Start() override;  // LoadSceneAsync(the city)
  void LoadLevel();       // the same, for a button
  engine::Routine LoadSceneAsync(int scene);

  // The bar's share for a load progress (the engine reports 0 .. 0.9 while loading).
  static float Fill(float progress);
  // "%" then the share in percent with one decimal in the player's regional form: "%50.0".
  static std::string Text(float progress);
};

LoadingScreen& BuildLoadingScreen(engine::Engine& engine);

}  // namespace game
