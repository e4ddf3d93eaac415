// The city world with what the player's hands need: colliders on every template (buildings,
// roads, props on their picking layers), a ground under the map, the camera at the opening
// view, and pointer, touch and key helpers that run frames like the window does.
#pragma once

#include "city/city_fixture.h"
#include "engine/input/input.h"
#include "input/input_manager.h"

namespace game::testing {

class InputTest : public CityTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  InputManager& input() { return *world_.inputManager; }
  engine::Input& events() { return engine_->input(); }
  engine::SceneObject& camera() { return *camera_; }
  // Screen pixels of a world point through the camera (origin bottom-left).
  engine::Vec2 ScreenOf(const engine::Vec3& world) const;
  static engine::Vec3 CellCentre(int x, int z) { return {float(2 * x), 0, float(2 * z)}; }
  // A press, a move and a release of the primary button, each followed by one frame.
  void Press(const engine::Vec2& at);
  void MoveTo(const engine::Vec2& at);
  void Release(const engine::Vec2& at);
  void Click(const engine::Vec2& at) { Press(at), Release(at); }
  // A finished building of kind, level, variant anchored at the cell.
  StructurePtr Finished(int kind, int level, int index, int x, int z);
  void PutProp(int kind, int x, int z);
  bool Open(const engine::ObjectHandle& panel) const {
    return panel.get() && panel.get()->activeInHierarchy();
  }

  engine::SceneObject* camera_ = nullptr;
};

}  // namespace game::testing
