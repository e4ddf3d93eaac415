// The widget system: layout in the reference layout, world-anchored rects, pointer hits,
// button clicks and slider drags, driven through the engine's input and frame loop.
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_state.h"
#include "engine/scene/object_template.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"

namespace engine {
namespace {

// Compares window pixels with y pointing up, as the last layout left them, so a frame or a layout
// must have run since the rect changed. The tolerance absorbs float rounding from scaling, and the
// object's name tells which rect failed when a test checks several.
void ExpectRect(const UiRect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.screenRect().min.x, min.x, 1e-3f) << r.object().name;
  EXPECT_NEAR(r.screenRect().min.y, min.y, 1e-3f) << r.object().name;
  EXPECT_NEAR(r.screenRect().max.x, max.x, 1e-3f) << r.object().name;
  EXPECT_NEAR(r.screenRect().max.y, max.y, 1e-3f) << r.object().name;
}

// Gives each test its own engine and drives it as a player would: the pointer helpers first hand
// their events to the input, then run a frame in which the layout and the widgets respond. Checks
// on widgets therefore come after a helper returns.
class UiTest : public testing::Test {
 protected:
  // An object with a rect at one anchor point (reference pixels).
  UiRect& MakeRect(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pivot,
                   Vec2 position, Vec2 size) {
    SceneObject& o = e.scene().Create(name, parent);
    return o.AddComponent<UiRect>().Anchor(anchor, pivot, position, size);
  }
  // A widget centred on a point of the 1280 x 720 window.
  template <class W>
  W& MakeWidget(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    // The rect is added before the widget, so the widget works with the rect placed here. The
    // anchor is the bottom-left corner of the parent rect, so with a parent the centre is measured
    // from that corner and not from the window's.
    return MakeRect(name, parent, {0, 0}, {0.5f, 0.5f}, center, size).object().AddComponent<W>();
  }
  // Lists from back to front: a name further on is drawn over the earlier ones. The names are
  // copied, so a result stays valid after its objects are destroyed.
  std::vector<std::string> DrawOrderNames() const {
    std::vector<std::string> names;
    for (const UiRect* r : e.ui().drawOrder()) names.push_back(r->object().name);
    return names;
  }

  void Frame() { e.Step(1 / 60.f); }
  void MoveTo(Vec2 p) {
    e.input().MovePointer(p);
    Frame();
  }
  // Moves before pressing, so the press lands at p and not where the pointer was left; Release
  // keeps the same order.
  void Press(Vec2 p) {
    e.input().MovePointer(p);
    e.input().PressPointer();
    Frame();
  }
  void Release(Vec2 p) {
    e.input().MovePointer(p);
    e.input().ReleasePointer();
    Frame();
  }
  // Takes two frames, so the widgets see the button held in one frame and let go in the next.
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  // Sits in the base fixture so that it is built before, and destroyed after, the members of
  // derived fixtures, whose initialisers create objects in its scene.
  Engine e;
};

// ---- Layout ----

struct LayoutCase {
  const char* name;
  int windowW, windowH;
  // Position and size are in reference pixels. sizeDelta is added to the span between the anchors,
  // so it is the whole size when both anchors are one point, and a negative value insets a
  // stretched rect.
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Vec2 min, max;  // expected, window pixels
};

// In "top-left" the anchor is (0, 720); moved by (24, -24) it puts the rect's top-left corner at
// (24, 696), and the size 380 x 250 gives (24, 446) to (404, 696). A 2560 x 1440 window doubles
// all four numbers. In "stretch inset" the span 1280 x 720 shrinks by 20 each way about the
// centre, leaving 10 pixels at each side. "stretch shifted" ends at 1310, past the window: a
// layout does not clamp.
TEST(UiLayout, AnchorsPivotsAndStretchInTheReferenceLayout) {
  const LayoutCase cases[] = {
      {"top-left", 1280, 720, {0, 1}, {0, 1}, {0, 1}, {24, -24}, {380, 250}, {24, 446}, {404, 696}},
      {"top-left x2",
       2560,
       1440,
       {0, 1},
       {0, 1},
       {0, 1},
       {24, -24},
       {380, 250},
       {48, 892},
       {808, 1392}},
      {"bottom-right",
       1280,
       720,
       {1, 0},
       {1, 0},
       {1, 0},
       {-10, 10},
       {100, 50},
       {1170, 10},
       {1270, 60}},
      {"bottom-right x2",
       2560,
       1440,
       {1, 0},
       {1, 0},
       {1, 0},
       {-10, 10},
       {100, 50},
       {2340, 20},
       {2540, 120}},
      {"centre",
       1280,
       720,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {540, 310},
       {740, 410}},
      {"pivot at min",
       1280,
       720,
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {100, 50},
       {640, 360},
       {740, 410}},
      {"pivot at max",
       1280,
       720,
       {.5f, .5f},
       {.5f, .5f},
       {1, 1},
       {0, 0},
       {100, 50},
       {540, 310},
       {640, 360}},
      {"stretch inset",
       1280,
       720,
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-20, -20},
       {10, 10},
       {1270, 710}},
      {"stretch inset x2",
       2560,
       1440,
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-20, -20},
       {20, 20},
       {2540, 1420}},
      {"top bar", 1280, 720, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {0, 660}, {1280, 720}},
      {"stretch shifted",
       1280,
       720,
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {30, 0},
       {0, 0},
       {30, 0},
       {1310, 720}},
      // A wide window keeps the height's scale and centres what is anchored to the centre.
      {"wide window",
       1920,
       720,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {200, 100},
       {860, 310},
       {1060, 410}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case, so no rect or window size carries over from the one before.
    Engine e;
    e.display().width = c.windowW;
    e.display().height = c.windowH;
    UiRect& r = e.scene().Create(c.name).AddComponent<UiRect>();
    // The fields are set one by one because the stretched cases need two different anchors, while
    // Anchor takes a single point.
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    e.Step(1 / 60.f);
    EXPECT_TRUE(r.visible());
    ExpectRect(r, c.min, c.max);
  }
}

// The panel spans (24, 446) to (404, 696). The title hangs from its top-left corner: (24 + 20, 696
// - 14) is (44, 682), and 340 x 40 below and right of that gives the expected rect.
TEST_F(UiTest, ChildrenLayOutInTheNearestAncestorRect) {
  UiRect& panel = MakeRect("Panel", nullptr, {0, 1}, {0, 1}, {24, -24}, {380, 250});
  UiRect& title = MakeRect("Title", &panel.object(), {0, 1}, {0, 1}, {20, -14}, {340, 40});
  // A plain object in between does not count as a parent rect.
  SceneObject& group = e.scene().Create("Group", &panel.object());
  // A large offset on purpose: if the plain object's position leaked into the layout, the fill
  // would land far outside the panel.
  group.SetLocalPosition({500, 500, 0});
  UiRect& fill = MakeRect("Fill", &group, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  // Stretching replaces the anchors but keeps the (0, 0) pivot, which is why the fill stays on the
  // panel's bottom-left corner when it shrinks.
  fill.Stretch();
  fill.sizeDelta = {-10, -10};
  Frame();
  ExpectRect(title, {44, 642}, {384, 682});
  ExpectRect(fill, {24, 446}, {394, 686});  // the shrink goes away from its (0, 0) pivot

  e.display().width = 2560;
  e.display().height = 1440;
  Frame();
  ExpectRect(title, {88, 1284}, {768, 1364});
}

// The parent doubles about its centre (640, 360), giving 200 x 200. The child's offset doubles as
// well as its size: its centre is 640 + 10 * 2 = 660, and it is 20 wide, so x runs from 650 to
// 670.
TEST_F(UiTest, ScaleGrowsARectAboutItsPivotAndScalesItsChildren) {
  UiRect& parent = MakeRect("Parent", nullptr, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
  parent.scale = 2;
  UiRect& child = MakeRect("Child", &parent.object(), {.5f, .5f}, {.5f, .5f}, {10, 0}, {10, 10});
  Frame();
  ExpectRect(parent, {540, 260}, {740, 460});
  ExpectRect(child, {650, 350}, {670, 370});
  EXPECT_FLOAT_EQ(child.pixelScale(), 2);
}

// The order is depth first: a parent, then each child with its whole subtree, siblings in order of
// creation. An object without a rect adds no name but still passes its children through, as Plain
// does for Deep, while an inactive one takes its whole subtree out.
TEST_F(UiTest, DrawOrderIsHierarchyOrderOfActiveRects) {
  UiRect& a = MakeRect("A", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  UiRect& b = MakeRect("B", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  UiRect& a1 = MakeRect("A1", &a.object(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
  MakeRect("A2", &a.object(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
  MakeRect("A1a", &a1.object(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
  SceneObject& plain = e.scene().Create("Plain", &b.object());
  UiRect& deep = MakeRect("Deep", &plain, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  UiRect& hidden = MakeRect("Hidden", &b.object(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
  MakeRect("UnderHidden", &hidden.object(), {0, 0}, {0, 0}, {0, 0}, {10, 10});
  hidden.object().SetActive(false);
  Frame();
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"A", "A1", "A1a", "A2", "B", "Deep"}));
  EXPECT_FALSE(hidden.visible());

  // Reordering the hierarchy reorders the drawing; a destroyed rect leaves the list at once.
  a1.object().SetParent(&b.object());
  Frame();
  // The moved object goes to the end of its new parent's children, after Deep, and brings A1a
  // along.
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"A", "A2", "B", "Deep", "A1", "A1a"}));
  e.scene().Destroy(deep.object());
  Frame();
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"A", "A2", "B", "A1", "A1a"}));
}

// The layout keeps its walk of the tree between frames: every kind of change to the tree must
// still show in the next frame's drawing, and in a layout taken mid-frame.
TEST_F(UiTest, DrawOrderFollowsEveryChangeToTheTree) {
  UiRect& a = MakeRect("A", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  SceneObject& group = e.scene().Create("Group", &a.object());  // no rect of its own
  MakeRect("G1", &group, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  SceneObject& plain = e.scene().Create("Plain");
  SceneObject& b = e.scene().Create("B");
  using Names = std::vector<std::string>;
  // The steps build on each other: each starts from the tree the one before it left, so they
  // cannot be reordered. The destroyed object comes last, since nothing may touch it afterwards.
  const struct {
    const char* change;
    std::function<void()> apply;
    Names drawn;
  } steps[] = {
      {"none", [] {}, {"A", "G1"}},
      {"plain parent hidden", [&] { group.SetActive(false); }, {"A"}},
      {"shown again", [&] { group.SetActive(true); }, {"A", "G1"}},
      {"rect added to a plain object", [&] { plain.AddComponent<UiRect>(); }, {"A", "G1", "Plain"}},
      {"object made under a rect", [&] { MakeRect("A2", &a.object(), {0, 0}, {0, 0}, {0, 0}, {5, 5}); },
       {"A", "G1", "A2", "Plain"}},
      {"plain object moved under another root", [&] { group.SetParent(&b); },
       {"A", "A2", "Plain", "G1"}},
      {"rect's object destroyed", [&] { e.scene().Destroy(plain); }, {"A", "A2", "G1"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply();
    Frame();
    EXPECT_EQ(DrawOrderNames(), step.drawn);
  }
  // Mid-frame: a layout right after hiding shows the change before the next frame.
  a.object().SetActive(false);
  // Runs the layout directly, without stepping the engine. G1 is still drawn because an earlier
  // step moved its group from A to B.
  e.ui().Layout();
  EXPECT_EQ(DrawOrderNames(), Names{"G1"});
  EXPECT_FALSE(a.visible());
  // Values are read afresh every frame even when the tree stays as it was.
  a.object().SetActive(true);
  Frame();
  a.anchoredPosition = {100, 50};
  Frame();
  ExpectRect(a, {100, 50}, {110, 60});
}

// A widget that failed to find the template's rect could end up with a second, default one.
// Counting the rects and reading the size through the widget shows that there is one rect and that
// it is the configured one.
TEST_F(UiTest, TemplateWidgetsUseTheTemplatesOwnRect) {
  ObjectTemplate t("Badge");
  t.Add<Image>();  // before its rect: the widget's Awake must still find that rect
  t.Add<UiRect>([](UiRect& r) { r.sizeDelta = {50, 20}; });
  SceneObject& badge = e.scene().Instantiate(t);
  int rects = 0;
  for (const auto& c : badge.components()) rects += dynamic_cast<UiRect*>(c.get()) != nullptr;
  EXPECT_EQ(rects, 1);
  Image* image = badge.GetComponent<Image>();
  EXPECT_EQ(image->rect().sizeDelta, Vec2(50, 20));
  Frame();
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Badge"}));
}

// ---- World-anchored rects ----

class WorldAnchoredTest : public UiTest {
 protected:
  void SetUp() override {
    camera.SetPosition({0, 0, -10});  // looking along +z at the origin
    camera.AddComponent<Camera>();
    target.SetPosition({0, 0, 0});
    label.followWorld = true;
    // The pivot is the middle of the bottom edge, so the label stands 20 pixels above the followed
    // point. With the target at the origin that point is the window's centre (640, 360), and the
    // label covers (590, 380) to (690, 410).
    label.Anchor({.5f, .5f}, {.5f, 0}, {0, 20}, {100, 30});
  }
  // Members initialise in this order and before SetUp runs: the label needs the target, and the
  // badge is made under it.
  SceneObject& camera = e.scene().Create("Camera");
  SceneObject& target = e.scene().Create("Target");
  UiRect& label = target.AddComponent<UiRect>();
  // Anchored to the middle of the label's top edge with its own bottom edge there, so it sits on
  // top of the label.
  UiRect& badge = MakeRect("Badge", &target, {.5f, 1}, {.5f, 0}, {0, 0}, {20, 20});
};

// World-anchored rects come before the others whatever the order of creation, so panels cover
// them. Among themselves they keep hierarchy order, each with its children.
TEST_F(WorldAnchoredTest, DrawsUnderTheScreensPanelsWithItsChildren) {
  MakeRect("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  e.scene().Create("Later").AddComponent<UiRect>().followWorld = true;  // made after the panel
  Frame();
  EXPECT_EQ(DrawOrderNames(), (std::vector<std::string>{"Target", "Badge", "Later", "Panel"}));
}

TEST_F(WorldAnchoredTest, FollowsTheProjectedPoint) {
  Frame();
  ASSERT_TRUE(label.visible());
  ExpectRect(label, {590, 380}, {690, 410});
  ExpectRect(badge, {630, 410}, {650, 430});  // children place inside the followed rect

  target.SetPosition({3, 1, 5});
  label.worldOffset = {0, 2, 0};
  Frame();
  // The label follows the target's position plus worldOffset: (3, 1, 5) + (0, 2, 0) = (3, 3, 5).
  // The check on s.x below makes sure the point really left the centre, as otherwise a label that
  // never moved sideways could pass.
  const Vec3 s = e.render().camera->WorldToScreenPoint({3, 3, 5}, e.display());
  ExpectRect(label, {s.x - 50, s.y + 20}, {s.x + 50, s.y + 50});
  EXPECT_GT(s.x, 640);
}

TEST_F(WorldAnchoredTest, KeptOnScreenSlidesBackInsideTheEdges) {
  label.keepOnScreen = true;
  const struct {
    Vec3 at;
    // The first target projects above the window, so the label moves down until its top is at 720,
    // giving y = 720 - 30 = 690, and x stays centred. The second is off to the left and below, so
    // both coordinates stop at 0.
    Vec2 min;  // expected bottom-left corner once inside
  } cases[] = {{{0, 20, 0}, {590, 690}}, {{-30, -20, 0}, {0, 0}}};
  for (const auto& c : cases) {
    target.SetPosition(c.at);
    Frame();
    ExpectRect(label, c.min, c.min + Vec2(100, 30));
    // The badge is not pushed back on its own: in the first case it lies at y 720 to 740, just
    // above the window.
    ExpectRect(badge, c.min + Vec2(40, 30), c.min + Vec2(60, 50));  // children move along
  }
}

TEST_F(WorldAnchoredTest, HiddenOnlyWhenMoreThanItsSizeOffTheScreen) {
  const Display& d = e.display();
  const struct {
    Vec2 screen;  // where the followed point projects (window pixels)
    bool visible;
  } cases[] = {
      {{-140, 360}, true},   // the 100 x 30 label ends 90 px left of the edge: within its size
      {{-160, 360}, false},  // 110 px: beyond it
      {{640, -70}, true},    {{640, -90}, false},  // the label stands 20 px over the point
      {{float(d.width) + 140, 360}, true}, {{float(d.width) + 160, 360}, false},
      {{640, float(d.height) + 5}, true}, {{640, float(d.height) + 20}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << ", " << c.screen.y);
    // Goes the opposite way to the layout: a point 10 units along the ray through a window
    // position projects back to that position, so the cases can be written in pixels.
    const Ray ray = e.render().camera->ScreenPointToRay(c.screen, d);
    target.SetPosition(ray.origin + ray.direction * 10.f);
    Frame();
    EXPECT_EQ(label.visible(), c.visible);
    // A hidden label hides its children with it, even though the badge is never tested against the
    // edges by its own position here.
    EXPECT_EQ(badge.visible(), c.visible);
  }
  // The target is still where the last case left it, too far above the window for the label to be
  // visible without this flag.
  label.keepOnScreen = true;  // slides back in instead
  Frame();
  EXPECT_TRUE(label.visible());
}

TEST_F(WorldAnchoredTest, HiddenBehindTheCameraOrWithoutOne) {
  // The camera stands at z = -10 and looks toward +z, so this point is behind it.
  target.SetPosition({0, 0, -20});
  Frame();
  EXPECT_FALSE(label.visible());
  EXPECT_FALSE(badge.visible());
  EXPECT_TRUE(DrawOrderNames().empty());

  target.SetPosition({0, 0, 0});
  Frame();
  EXPECT_TRUE(label.visible());

  e.scene().Destroy(camera);
  Frame();  // the camera goes at the end of this frame
  Frame();
  EXPECT_FALSE(label.visible());
}

// ---- Pointer ----

TEST_F(UiTest, PointerOverWidgetCountsOnlyVisibleRaycastTargets) {
  // The image covers 150 to 250 on both axes, so the probe at (151, 249) tests just inside a
  // corner. Text lets the pointer through by default, unlike an image or a panel.
  MakeWidget<Image>("Image", {200, 200}, {100, 100});
  Text& text = MakeWidget<Text>("Text", {600, 200}, {100, 100});
  Panel& panel = MakeWidget<Panel>("Panel", {1000, 200}, {100, 100});
  // Its centre is the panel's bottom-left corner, (950, 150), which one probe below hits: the
  // button is active itself but must not count under a hidden panel.
  MakeWidget<Button>("OnHiddenPanel", {0, 0}, {20, 20}, &panel.object());
  panel.object().SetActive(false);
  MoveTo({200, 200});
  EXPECT_TRUE(e.ui().IsPointerOverWidget());

  struct Probe {
    Vec2 point;
    bool over;
  };
  for (const Probe& p :
       {Probe{{151, 249}, true}, Probe{{600, 200}, false}, Probe{{1000, 200}, false},
        Probe{{950, 150}, false}, Probe{{400, 400}, false}})
    EXPECT_EQ(e.ui().IsOverWidget(p.point), p.over) << p.point.x << "," << p.point.y;

  text.raycastTarget = true;
  panel.object().SetActive(true);
  // What is shown again needs a layout before it counts; hiding, as below, takes effect without
  // one.
  Frame();
  EXPECT_TRUE(e.ui().IsOverWidget({600, 200}));
  EXPECT_TRUE(e.ui().IsOverWidget({1000, 200}));
  // Hidden after this frame's layout: no longer counts.
  panel.object().SetActive(false);
  EXPECT_FALSE(e.ui().IsOverWidget({1000, 200}));
}

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    button.AddListener([this] { ++clicks; });
  }
  // Covers x 540 to 740 and y 330 to 390, which the points in the tests below rely on.
  Button& button = MakeWidget<Button>("Button", {640, 360}, {200, 60});
  int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksOnce) {
  Press({650, 370});
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(clicks, 0);
  Release({650, 370});
  EXPECT_EQ(clicks, 1);
  // A further frame without input must not repeat the click.
  Frame();
  EXPECT_EQ(clicks, 1);

  // Down and up between two frames still clicks.
  e.input().PressPointer();
  e.input().ReleasePointer();
  Frame();
  EXPECT_EQ(clicks, 2);
}

// A click needs both halves over the button. The first gesture starts on it and ends outside; the
// second starts outside and ends on it.
TEST_F(ButtonTest, ReleasingElsewhereOrPressingElsewhereDoesNotClick) {
  Press({650, 370});
  MoveTo({100, 100});
  EXPECT_FALSE(button.hovered());
  EXPECT_FALSE(button.pressed());
  Release({100, 100});
  Press({100, 100});
  Release({650, 370});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HoverFollowsThePointer) {
  MoveTo({640, 360});
  EXPECT_TRUE(button.hovered());
  MoveTo({640, 500});
  EXPECT_FALSE(button.hovered());
  // Turning this off stops hovering as well as clicking.
  button.interactable = false;
  MoveTo({640, 360});
  EXPECT_FALSE(button.hovered());
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
}

// Top covers x 600 to 800 and is made later, so it is drawn over the first button where they
// overlap, from 600 to 740.
TEST_F(ButtonTest, TheTopmostOfOverlappingWidgetsGetsThePress) {
  Button& top = MakeWidget<Button>("Top", {700, 360}, {200, 60});
  int topClicks = 0;
  top.AddListener([&] { ++topClicks; });
  Tap({700, 360});  // both under the pointer
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(clicks, 0);
  Tap({560, 360});  // only the lower one
  EXPECT_EQ(clicks, 1);

  // An image laid over a button blocks it; an icon inside a button presses the button.
  MakeWidget<Image>("Cover", {560, 360}, {20, 20});
  Tap({560, 360});
  EXPECT_EQ(clicks, 1);
  // The icon takes the pointer hit but has no button of its own, so the press goes to the button
  // above it in the hierarchy. Cover has no such parent and just blocks.
  MakeWidget<Image>("Icon", {0, 0}, {10, 10}, &top.object())
      .rect()
      .Anchor({.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 20});
  Tap({700, 360});
  EXPECT_EQ(topClicks, 2);
}

TEST_F(ButtonTest, HiddenChildrenOfAPanelAreNeitherLaidOutNorClickable) {
  Panel& panel = MakeWidget<Panel>("Panel", {640, 360}, {400, 300});
  Button& inner = MakeWidget<Button>("Inner", {0, 0}, {100, 40}, &panel.object());
  // Moves the button to 100 pixels below the panel's centre, so it is centred on (640, 260),
  // outside the first button underneath.
  inner.rect().Anchor({.5f, .5f}, {.5f, .5f}, {0, -100}, {100, 40});
  int innerClicks = 0;
  inner.AddListener([&] { ++innerClicks; });
  inner.object().SetActive(false);
  Tap({640, 260});
  EXPECT_FALSE(inner.rect().visible());
  EXPECT_EQ(innerClicks, 0);
  EXPECT_EQ(clicks, 0);  // the panel over the first button takes the press
  EXPECT_TRUE(e.ui().IsOverWidget({640, 260}));

  inner.object().SetActive(true);
  Tap({640, 260});
  EXPECT_EQ(innerClicks, 1);

  panel.object().SetActive(false);  // the button stays active itself, but under a hidden panel
  Tap({640, 260});
  EXPECT_EQ(innerClicks, 1);
  EXPECT_FALSE(inner.rect().visible());
  // With the panel hidden, the first button is uncovered and receives the press again.
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

// The button dies between press and release, so the interface has to drop its press target before
// the release arrives.
TEST_F(ButtonTest, ADestroyedPressTargetIsForgotten) {
  Press({640, 360});
  e.scene().Destroy(button.object());
  Frame();
  Release({640, 360});  // must not touch the destroyed button
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(e.ui().drawOrder().empty());
  EXPECT_FALSE(e.ui().IsOverWidget({640, 360}));
}

TEST_F(UiTest, DraggingASliderFollowsThePointerInWholeNumbers) {
  Slider& slider = MakeWidget<Slider>("Slider", {640, 360}, {200, 20});  // x 540..740
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> changes;
  slider.onValueChanged.push_back([&](float v) { changes.push_back(v); });

  // The press alone sets the value: (592 - 540) / 200 = 0.26, times 10 is 2.6, rounded to 3. Later
  // 594 gives 2.7, still 3, and 700 gives 8.
  Press({592, 360});  // 26 % of the track
  EXPECT_TRUE(slider.dragging());
  EXPECT_EQ(slider.value(), 3);
  MoveTo({594, 300});  // still 3 (and off the track vertically): no change reported
  MoveTo({700, 300});
  EXPECT_EQ(slider.value(), 8);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.8f);
  // Past the track's right end, so the value stops at the maximum.
  MoveTo({900, 360});
  EXPECT_EQ(slider.value(), 10);
  Release({900, 360});
  EXPECT_FALSE(slider.dragging());
  MoveTo({540, 360});
  EXPECT_EQ(slider.value(), 10);
  // Three entries: neither the move that stayed at 3 nor those after the release reported
  // anything.
  EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));

  Press({400, 360});  // a press beside the slider does not grab it
  MoveTo({640, 360});
  Release({640, 360});
  EXPECT_EQ(slider.value(), 10);
}

// The pointer rests at one place throughout, so hover has to be worked out afresh each frame and
// not just when the pointer moves.
TEST_F(ButtonTest, HoverLeavesButtonsThatAreHiddenMovedOrDestroyed) {
  MoveTo({640, 360});
  ASSERT_TRUE(button.hovered());
  button.object().SetActive(false);
  Frame();
  EXPECT_FALSE(button.hovered());
  button.object().SetActive(true);
  Frame();
  EXPECT_TRUE(button.hovered());

  Panel& hidden = MakeWidget<Panel>("Hidden", {640, 360}, {400, 300});
  // Hidden before a frame runs, so the panel never covers the button; it serves as an inactive
  // parent.
  hidden.object().SetActive(false);
  button.object().SetParent(&hidden.object());
  Frame();
  EXPECT_FALSE(button.hovered());
  button.object().SetParent(nullptr);
  Frame();
  EXPECT_TRUE(button.hovered());

  e.scene().Destroy(button.object());
  Frame();  // must not touch the destroyed button
  Button& next = MakeWidget<Button>("Next", {640, 360}, {200, 60});
  Frame();
  EXPECT_TRUE(next.hovered());
}

// The second slider shows that a lost drag leaves nothing behind: a new press grabs and releases
// as usual.
TEST_F(UiTest, ADestroyedDraggedSliderIsForgotten) {
  Slider& slider = MakeWidget<Slider>("Slider", {640, 360}, {200, 20});
  Slider& other = MakeWidget<Slider>("Other", {640, 100}, {200, 20});
  Press({640, 360});
  ASSERT_TRUE(slider.dragging());
  e.scene().Destroy(slider.object());
  Frame();
  Release({640, 360});  // must not touch the destroyed slider
  Press({640, 100});
  EXPECT_TRUE(other.dragging());
  Release({640, 100});
  EXPECT_FALSE(other.dragging());
}

// Works without stepping the engine, since SetValue clamps, rounds and reports at once. 9 becomes
// 6, and setting it again changes nothing, so there is one call. 3 gives (3 - 2) / (6 - 2) = 0.25,
// and 4.6 rounds to 5, which makes three calls.
TEST(SliderValue, ClampsRoundsAndReportsOnlyChanges) {
  Engine e;
  Slider& s = e.scene().Create("Slider").AddComponent<Slider>();
  s.minValue = 2;
  s.maxValue = 6;
  int calls = 0;
  s.onValueChanged.push_back([&](float) { ++calls; });
  s.SetValue(9);
  EXPECT_EQ(s.value(), 6);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 1);
  s.SetValue(9);
  EXPECT_EQ(calls, 1);
  s.SetValue(3);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0.25f);
  s.wholeNumbers = true;
  s.SetValue(4.6f);
  EXPECT_EQ(s.value(), 5);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace engine
