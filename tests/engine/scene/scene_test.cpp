// Scene tree: hierarchy transforms, exact yaws, templates, deferred destruction, handles, the
// list of moved watched objects.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/engine.h"
#include "engine/scene/object_template.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct LifeLog : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  void Note(const char* what) {
    if (log) log->push_back(id + what);  // Awake runs before a test can set `log`
  }
  void Awake() override { Note(".awake"); }
  void Start() override { Note(".start"); }
  void Update() override { Note(".update"); }
  void OnDestroy() override { Note(".destroy"); }
};

TEST(SceneTree, ChildrenFollowTheirParent) {
  Engine e;
  SceneObject& parent = e.scene().Create("parent");
  SceneObject& child = e.scene().Create("child", &parent);
  child.SetLocalPosition({0, 0, 2});
  parent.SetPosition({10, 0, 0});
  parent.SetYaw(90);  // +z turns into +x
  ExpectNear(child.position(), {12, 0, 0});
  parent.SetLocalScale({2, 2, 2});
  ExpectNear(child.position(), {14, 0, 0});
  EXPECT_EQ(child.parent(), &parent);
  ASSERT_EQ(parent.children().size(), 1u);

  child.SetParent(nullptr, /*keepWorld=*/true);
  ExpectNear(child.position(), {14, 0, 0});
  EXPECT_FLOAT_EQ(child.yaw(), 90);
  EXPECT_TRUE(parent.children().empty());
}

TEST(SceneTree, WholeDegreeYawsReadBackExactly) {
  Engine e;
  SceneObject& root = e.scene().Create("root");
  SceneObject& child = e.scene().Create("child", &root);
  for (int yaw : {0, 90, 180, 270, 45, 359}) {
    root.SetYaw(float(yaw));
    child.SetLocalYaw(90);
    EXPECT_EQ(root.yaw(), float(yaw));
    EXPECT_EQ(child.yaw(), NormalizeDegrees(float(yaw + 90)));
    EXPECT_EQ(int(child.yaw()), (yaw + 90) % 360);  // truncation sees 90, not 89
  }
  child.SetYaw(30);
  EXPECT_EQ(child.yaw(), 30);
  ExpectNear(child.forward(), {std::sin(glm::radians(30.f)), 0, std::cos(glm::radians(30.f))});
}

// Angles set from a rotation are worked out when read: each read must see the latest turn,
// however it was made, and the turns that keep some angles must keep the latest ones.
TEST(SceneTree, AnglesFollowEveryKindOfTurn) {
  Engine e;
  SceneObject& root = e.scene().Create("root");
  SceneObject& child = e.scene().Create("child", &root);
  const struct {
    const char* turn;
    std::function<void()> apply;
    Vec3 rootLocal;
    std::optional<Vec3> childWorld;
  } steps[] = {
      {"pitch from a rotation", [&] { root.SetLocalRotation(QuatFromEuler({30, 0, 0})); },
       {30, 0, 0}, Vec3{30, 0, 0}},
      {"yaw keeps the pitch", [&] { root.SetLocalYaw(90); }, {30, 90, 0}, Vec3{30, 90, 0}},
      {"world rotation", [&] { root.SetRotation(QuatFromEuler({0, 45, 0})); }, {0, 45, 0},
       Vec3{0, 45, 0}},
      {"child turned in the world", [&] { child.SetRotation(QuatFromEuler({0, 60, 0})); },
       {0, 45, 0}, Vec3{0, 60, 0}},
      {"roll from a rotation, then a world yaw", [&] {
         root.SetLocalRotation(QuatFromEuler({0, 0, 20}));
         root.SetYaw(10);
       },
       {0, 10, 20}, {}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.turn);
    step.apply();
    ExpectNear(root.localEulerAngles(), step.rootLocal);
    if (step.childWorld) ExpectNear(child.eulerAngles(), *step.childWorld);
  }
}

// The inverse of an object's placement and its world rotation are kept between reads: every
// kind of move of the object or of one above it must show in the next read, exactly as a fresh
// computation would give it.
TEST(SceneTree, KeptPlacementFollowsEveryMove) {
  Engine e;
  SceneObject& root = e.scene().Create("root");
  SceneObject& mid = e.scene().Create("mid", &root);
  SceneObject& other = e.scene().Create("other");
  other.SetPosition({-7, 2, 0});
  const Vec3 world{3, -1, 8};
  const struct {
    const char* move;
    std::function<void()> apply;
  } moves[] = {
      {"none", [] {}},
      {"itself moved", [&] { mid.SetLocalPosition({1, 2, 3}); }},
      {"itself turned", [&] { mid.SetYaw(30); }},
      {"itself scaled", [&] { mid.SetLocalScale({2, 1, 0.5f}); }},
      {"its parent moved", [&] { root.SetPosition({10, 0, -4}); }},
      {"its parent turned from a rotation", [&] { root.SetRotation(QuatFromEuler({0, 0, 15})); }},
      {"moved under another parent", [&] { mid.SetParent(&other); }},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.move);
    m.apply();
    const Quat turn = mid.parent()->localRotation() * mid.localRotation();
    EXPECT_EQ(mid.rotation(), turn);  // read before the placement is brought up to date
    const Vec3 fresh = Vec3(glm::inverse(mid.worldMatrix()) * Vec4(world, 1));
    EXPECT_EQ(mid.InverseTransformPoint(world), fresh);
    ExpectNear(mid.TransformPoint(mid.InverseTransformPoint(world)), world);
    EXPECT_EQ(mid.rotation(), turn);  // and after
  }
}

TEST(SceneTree, ActiveStateFollowsTheHierarchy) {
  Engine e;
  SceneObject& a = e.scene().Create("a");
  SceneObject& b = e.scene().Create("b", &a);
  SceneObject& c = e.scene().Create("c", &b);
  a.SetActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(c.activeSelf());
  a.SetActive(true);
  b.SetActive(false);
  EXPECT_TRUE(a.activeInHierarchy());
  EXPECT_FALSE(c.activeInHierarchy());
  c.SetParent(&a);
  EXPECT_TRUE(c.activeInHierarchy());
}

TEST(SceneTree, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  SceneObject& parent = e.scene().Create("parent");
  SceneObject& child = e.scene().Create("child", &parent);
  auto& lc = child.AddComponent<LifeLog>();
  lc.log = &log;
  lc.id = "child";
  ObjectHandle hp = parent.handle(), hc = child.handle();
  e.Step(0.016f);

  e.scene().Destroy(parent);
  EXPECT_TRUE(hp);  // still there until the frame ends
  EXPECT_TRUE(parent.destroying());
  log.clear();
  e.Step(0.016f);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);  // children go with their parent
  EXPECT_EQ(log, (std::vector<std::string>{"child.update", "child.destroy"}));
  EXPECT_EQ(e.scene().objectCount(), 0u);

  // A new object reusing the slot is not reached through the old handle.
  SceneObject& fresh = e.scene().Create("fresh");
  EXPECT_FALSE(hp);
  EXPECT_EQ(fresh.handle().get(), &fresh);
}

TEST(SceneTree, ComponentLifeCycleOrder) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  SceneObject& o = e.scene().Create("o");
  auto& c = o.AddComponent<LifeLog>();
  c.log = &log;
  c.id = "c";
  log.push_back("added");
  e.Step(0.016f);
  e.Step(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"added", "c.start", "c.update", "c.update"}));

  // An inactive object's component starts only once the object is active.
  log.clear();
  SceneObject& hidden = e.scene().Create("hidden");
  hidden.SetActive(false);
  auto& h = hidden.AddComponent<LifeLog>();
  h.log = &log;
  h.id = "h";
  e.Step(0.016f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "h.start"), 0);
  hidden.SetActive(true);
  e.Step(0.016f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "h.start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "h.update"), 1);
}

TEST(SceneTree, MovedWatchedObjectsAreListedOnceUntilTheirMatrixIsRead) {
  Engine e;  // steps of no time below: the physics world takes no list of its own
  Scene& scene = e.scene();
  SceneObject& parent = scene.Create("parent");
  SceneObject& watched = scene.Create("watched", &parent);
  SceneObject& other = scene.Create("other");
  watched.WatchTransform();
  std::vector<ObjectHandle> moved;
  const auto take = [&] {
    scene.TakeMovedWatched(moved);
    return moved;
  };
  (void)watched.worldMatrix();
  (void)other.worldMatrix();
  take();
  const std::vector<ObjectHandle> justWatched{watched.handle()};

  watched.SetLocalPosition({1, 0, 0});
  watched.SetLocalPosition({2, 0, 0});
  other.SetLocalPosition({1, 0, 0});  // not watched
  EXPECT_EQ(take(), justWatched);
  EXPECT_TRUE(take().empty());

  (void)watched.worldMatrix();
  parent.SetLocalScale({2, 2, 2});  // moves the child too
  EXPECT_EQ(take(), justWatched);

  (void)watched.worldMatrix();
  watched.SetLocalEulerAngles({0, 90, 0});
  scene.Destroy(watched);
  e.Step(0);
  ASSERT_EQ(take().size(), 1u);
  EXPECT_FALSE(moved[0]) << "a destroyed object's entry reads as gone";
}

TEST(ObjectTemplates, InstantiateBuildsTheTreeWithAuthoredFields) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  Engine e;
  ObjectTemplate house("House");
  house.tag = "Building";
  house.layer = 8;
  house.Add<LifeLog>([&](LifeLog& c) {
    c.log = &log;
    c.id = "root";
  });
  ObjectTemplate& roof = house.Child("Roof").At({0, 2, 0});
  roof.Add<LifeLog>([&](LifeLog& c) {
    c.log = &log;
    c.id = "roof";
  });
  roof.Child("Chimney").At({0, 0, 1});

  SceneObject& parent = e.scene().Create("city");
  SceneObject& a = e.scene().Instantiate(house, {4, 0, 6}, 90, &parent);
  // Awake runs after the whole tree exists and fields are set.
  EXPECT_EQ(log, (std::vector<std::string>{"root.awake", "roof.awake"}));
  EXPECT_EQ(a.name, "House");
  EXPECT_EQ(a.tag, "Building");
  EXPECT_EQ(a.layer, 8);
  EXPECT_EQ(a.parent(), &parent);
  EXPECT_EQ(a.yaw(), 90);
  SceneObject* chimney = a.FindDeep("Chimney");
  ASSERT_NE(chimney, nullptr);
  ExpectNear(chimney->position(), {5, 2, 6});  // local +z of a yaw-90 parent points east

  SceneObject& b = e.scene().Instantiate(house, {0, 0, 0}, 0);
  EXPECT_NE(&a, &b);
  EXPECT_NE(b.GetComponent<LifeLog>(), a.GetComponent<LifeLog>());
  EXPECT_EQ(e.scene().FindAllWithTag("Building").size(), 2u);
}

TEST(Handles, ComponentHandleDiesWithItsObject) {
  Engine e;
  SceneObject& o = e.scene().Create("o");
  o.AddComponent<LifeLog>();
  Handle<LifeLog> h = o.GetHandle<LifeLog>();
  EXPECT_TRUE(h);
  e.scene().Destroy(o);
  e.Step(0.016f);
  EXPECT_FALSE(h);
  EXPECT_EQ(h.get(), nullptr);
}

// Lookups remember, per concrete class, whether it is a T: a base, an exact class and an
// unrelated one must each keep answering like dynamic_cast, on any object, in added order.
struct Shape : Component {};
struct Round : Shape {};
struct Ball final : Round {};
struct Unrelated : Component {};

TEST(ComponentLookup, AnswersLikeDynamicCastInAddedOrder) {
  Engine e;
  SceneObject& a = e.scene().Create("a");
  Ball& ball = a.AddComponent<Ball>();
  Shape& shape = a.AddComponent<Shape>();
  SceneObject& b = e.scene().Create("b");
  Unrelated& unrelated = b.AddComponent<Unrelated>();
  Round& round = b.AddComponent<Round>();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the remembered answers
    EXPECT_EQ(a.GetComponent<Shape>(), &ball);  // the first one that is a Shape
    EXPECT_EQ(a.GetComponent<Round>(), &ball);
    EXPECT_EQ(a.GetComponent<Ball>(), &ball);
    EXPECT_EQ(a.GetComponent<Unrelated>(), nullptr);
    EXPECT_EQ(b.GetComponent<Component>(), &unrelated);
    EXPECT_EQ(b.GetComponent<Shape>(), &round);
    EXPECT_EQ(b.GetComponent<Ball>(), nullptr);
    EXPECT_EQ(ComponentCast<Round>(static_cast<Component*>(&shape)), nullptr);
    std::vector<Shape*> shapes;
    a.GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&ball, &shape}));
  }
}

TEST(ComponentLookup, FollowsReparentingDeactivationAndDestruction) {
  Engine e;
  SceneObject& root = e.scene().Create("root");
  SceneObject& other = e.scene().Create("other");
  SceneObject& child = e.scene().Create("child", &root);
  Round& round = child.AddComponent<Round>();
  EXPECT_EQ(root.GetComponentInChildren<Shape>(), &round);
  child.SetParent(&other);
  EXPECT_EQ(root.GetComponentInChildren<Shape>(), nullptr);
  EXPECT_EQ(other.GetComponentInChildren<Shape>(), &round);
  child.SetActive(false);
  EXPECT_EQ(other.GetComponentInChildren<Shape>(), nullptr);
  child.SetActive(true);
  Round& later = other.AddComponent<Round>();  // added after the first lookups
  EXPECT_EQ(other.GetComponentInChildren<Shape>(), &later);
  Handle<Shape> h = child.GetHandle<Shape>();
  e.scene().Destroy(child);
  e.Step(0.016f);
  EXPECT_FALSE(h);
  EXPECT_EQ(other.GetComponentInChildren<Round>(), &later);
}

}  // namespace
}  // namespace engine
