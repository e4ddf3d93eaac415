// The frame loop's per-frame calls: only components with a hook of their own, in slot order,
// and safe when an update adds, disables, destroys or clears objects on the way.
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Logs its updates and runs an optional action from inside one.
struct Ticker : Component {
  Log* log = nullptr;
  std::string id;
  std::function<void()> onUpdate;
  void Start() override { log->push_back(id + ".start"); }
  void Update() override {
    log->push_back(id);
    if (auto act = std::move(onUpdate)) act();  // once
  }
};

struct FixedTicker : Component {
  Log* log = nullptr;
  void FixedUpdate() override { log->push_back("fixed"); }
};

struct StartOnly : Component {
  int starts = 0;
  void Start() override { ++starts; }
};

Ticker& AddTicker(Scene& scene, Log& log, const std::string& id, SceneObject* parent = nullptr) {
  auto& t = scene.Create(id, parent).AddComponent<Ticker>();
  t.log = &log;
  t.id = id;
  return t;
}

TEST(UpdateOrder, ComponentsAddedDuringAnUpdateStartNextFrameInSlotOrder) {
  Log log;  // outlives the engine
  Engine e;
  Scene& s = e.scene();
  AddTicker(s, log, "a", nullptr);
  SceneObject& gone = s.Create("gone");
  Ticker& c = AddTicker(s, log, "c", nullptr);
  s.Destroy(gone);
  e.Step(0.01f);  // "gone" leaves a free slot between a and c
  log.clear();
  c.onUpdate = [&] {
    AddTicker(s, log, "reuses", nullptr);       // takes the free slot, before c
    c.object().AddComponent<StartOnly>();       // on an object already updating
  };
  e.Step(0.01f);
  EXPECT_EQ(log, (Log{"a", "c"}));
  log.clear();
  e.Step(0.01f);
  EXPECT_EQ(log, (Log{"reuses.start", "a", "reuses", "c"}));
  EXPECT_EQ(c.object().GetComponent<StartOnly>()->starts, 1);
}

TEST(UpdateOrder, DisabledDeactivatedAndDestroyedDuringAPass) {
  Log log;
  Engine e;
  Scene& s = e.scene();
  Ticker& a = AddTicker(s, log, "a");
  Ticker& b = AddTicker(s, log, "b");
  AddTicker(s, log, "c");
  Ticker& d = AddTicker(s, log, "d");
  e.Step(0.01f);
  log.clear();
  a.onUpdate = [&] {
    b.enabled = false;          // skipped at once
    d.object().SetActive(false);
    s.Destroy(s.roots()[2]->handle());  // c still runs this frame: destruction waits
  };
  e.Step(0.01f);
  EXPECT_EQ(log, (Log{"a", "c"}));
  log.clear();
  b.enabled = true;
  d.object().SetActive(true);
  e.Step(0.01f);
  EXPECT_EQ(log, (Log{"a", "b", "d"}));
}

TEST(UpdateOrder, ClearingTheSceneInsideAnUpdateCallsNoOneElse) {
  Log log;
  Engine e;
  Scene& s = e.scene();
  Ticker& a = AddTicker(s, log, "a");
  AddTicker(s, log, "b");
  e.Step(0.01f);
  log.clear();
  a.onUpdate = [&] {
    s.Clear();
    AddTicker(s, log, "after");  // a new scene built at once
  };
  e.Step(0.01f);
  EXPECT_EQ(log, (Log{"a"}));
  log.clear();
  e.Step(0.01f);
  EXPECT_EQ(log, (Log{"after.start", "after"}));
}

TEST(UpdateOrder, ChildrenUnderAHiddenParentPauseAndResume) {
  Log log;
  Engine e;
  Scene& s = e.scene();
  SceneObject& parent = s.Create("parent");
  AddTicker(s, log, "child", &parent).object().AddComponent<FixedTicker>().log = &log;
  for (int i = 0; i < 3; ++i) e.Step(0.02f);
  EXPECT_GT(std::count(log.begin(), log.end(), "fixed"), 0);
  parent.SetActive(false);
  log.clear();
  for (int i = 0; i < 3; ++i) e.Step(0.02f);
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  e.Step(0.02f);
  EXPECT_EQ(log, (Log{"fixed", "child"}));
}

}  // namespace
}  // namespace engine
