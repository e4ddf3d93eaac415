// Terrain props: the scatter of a new city and the decorative scatter around the map.
#include <gtest/gtest.h>

#include <set>

#include "construction/props_manager.h"
#include "construction/randomize_terrain.h"
#include "city/city_fixture.h"
#include "engine/scene/scene_object.h"

namespace game::testing {
namespace {

class PropScatter : public CityTest {};

TEST_F(PropScatter, AttemptsOnTakenCellsAreDroppedWithoutRetry) {
  // Ten attempts of one kind on a 1-cell-wide window of chance: most hit taken cells.
  content_.propKinds = {{content_.propKinds[0].Prefab, 600, 1, ""},
                        {content_.propKinds[1].Prefab, 0, 1, ""}};
  world_ = WireCityWorld(*engine_, content_);
  world_.propsManager->seeded = true;
  world_.propsManager->seed = 99;
  Frames(1);
  const auto& props = city().PropsList;
  EXPECT_LT(props.size(), 600u);  // collisions and the first road took attempts
  std::set<std::pair<int, int>> cells;
  for (const Props& p : props) {
    EXPECT_EQ(p.index, 0);  // the kind with no attempts is never placed
    EXPECT_TRUE(cells.insert({p.x, p.z}).second) << "two props on one cell";
    EXPECT_EQ(TileAt(p.x, p.z).cellType, CellType::Props);
    EXPECT_EQ(TileAt(p.x, p.z).structure->position(), engine::Vec3(p.x * 2, 0, p.z * 2));
  }
  EXPECT_EQ(TileAt(5, 0).cellType, CellType::Road);
}

TEST_F(PropScatter, SameSeedSameScatter) {
  auto scatter = [&] {
    DataManager::ResetStatics();
    engine_->scene().Clear();
    world_ = WireCityWorld(*engine_, content_);
    world_.propsManager->seeded = true;
    world_.propsManager->seed = 5;
    Frames(1);
    std::vector<std::tuple<int, int, int>> out;
    for (const Props& p : city().PropsList) out.emplace_back(p.x, p.z, p.index);
    return out;
  };
  EXPECT_EQ(scatter(), scatter());
}

TEST_F(PropScatter, DecorStaysInItsRectangleAndIsMadeAnewAtStart) {
  StartCity();
  engine::SceneObject& o = engine_->scene().Create("Terrain");
  auto& terrain = o.AddComponent<RandomizeTerrain>();
  terrain.Props = {content_.propKinds[0].Prefab, content_.propKinds[1].Prefab};
  terrain.Ammounts = {30, 20};
  Frames(1);
  ASSERT_EQ(o.children().size(), 50u);
  for (engine::SceneObject* c : o.children()) {
    const engine::Vec3 p = c->position();
    EXPECT_TRUE(p.x >= 0 && p.x <= 9 && p.z >= 0 && p.z <= 9) << p.x << "," << p.z;
    EXPECT_EQ(c->yaw(), std::floor(c->yaw()));
  }
  terrain.Start();
  Frames(1);
  EXPECT_EQ(o.children().size(), 50u);
}

}  // namespace
}  // namespace game::testing
