// Renderer registration and the per-pass draw lists: grouping, skipping, culling, ordering.
#include "engine/render/render_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/caster_motion.h"
#include "tests/engine/render/renderer_at.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with a scene holding only the
// camera. The meshes and materials are shared members because batches are told apart by pointer:
// two boxes built separately would not count as the same mesh.
class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    SceneObject& eye = engine_.scene().Create("camera");
    // With the eye at z = -10 looking along +z, an object on the axis at z is z + 10 away. The
    // distances in the tests below all rest on this.
    eye.SetPosition({0, 0, -10});  // looking north at the origin
    camera_ = &eye.AddComponent<Camera>();
  }

  // Returns the live component, so a test can still change flags, meshes or distances on it before
  // calling Collect.
  MeshRenderer& Add(const Vec3& position, MeshPtr mesh, MaterialPtr material) {
    return RendererAt(engine_, position, std::move(mesh), std::move(material));
  }

  // The frame's lists, the shadow casters seen through the camera too. A fresh CasterMotion
  // counts every caster as settled, so the settled list holds them all.
  enum class Pass { kOpaque, kTransparent, kShadowCasters };
  // Runs the whole collection on every call and hands back one of its lists, so tests that need
  // two passes call it twice. Collector and motion tracker are both new each time, and nothing
  // carries over between calls.
  DrawList Collect(Pass pass) {
    const Mat4 viewProjection = camera_->ProjectionMatrix(16.f / 9) * camera_->ViewMatrix();
    DrawList settled, moving, opaque, transparent;
    CasterMotion motion;
    DrawListCollector().Collect(engine_.render(), viewProjection, camera_->object().position(),
                                &viewProjection, motion, {settled, moving, opaque, transparent});
    // A caster sorted into the moving list would be missing from the settled one returned for
    // kShadowCasters, so this must hold for that pass to be complete.
    EXPECT_TRUE(moving.batches.empty());
    switch (pass) {
      case Pass::kOpaque:
        return opaque;
      case Pass::kTransparent:
        return transparent;
      case Pass::kShadowCasters:
        return settled;
    }
    return {};
  }

  // glm matrices are stored by column, and the fourth column holds the translation.
  static Vec3 Position(const Mat4& m) { return Vec3(m[3]); }

  Engine engine_;
  Camera* camera_;
  MeshPtr box_ = meshes::Box({1, 1, 1});
  MeshPtr ball_ = meshes::Sphere(0.5f);
  MaterialPtr stone_ = MakeMaterial({0.5f, 0.5f, 0.5f});
  MaterialPtr grass_ = MakeMaterial({0.2f, 0.7f, 0.2f});
  // The alpha of 0.4 is what sends this material to the transparent pass and keeps it out of the
  // opaque and shadow lists.
  MaterialPtr glass_ = MakeMaterial({0.6f, 0.8f, 1, 0.4f});
};

TEST_F(DrawListTest, RenderersRegisterAndLeaveWithTheirObjects) {
  MeshRenderer& a = Add({0, 0, 0}, box_, stone_);
  MeshRenderer& b = Add({1, 0, 0}, box_, stone_);
  MeshRenderer& c = Add({2, 0, 0}, box_, stone_);
  EXPECT_EQ(engine_.render().renderers().size(), 3u);
  engine_.scene().Destroy(a.object());
  // Destroy only marks the object; the flush carries it out, and the renderer leaves the list with
  // it. The reference a must not be used from here on.
  engine_.scene().FlushDestroyed();
  std::vector<MeshRenderer*> left = engine_.render().renderers();
  // Both lists are sorted before comparing, so the test does not depend on the order in which the
  // remaining renderers are kept after a removal.
  std::sort(left.begin(), left.end());
  std::vector<MeshRenderer*> expected{&b, &c};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  engine_.scene().Destroy(c.object());
  engine_.scene().FlushDestroyed();
  EXPECT_EQ(engine_.render().renderers(), std::vector<MeshRenderer*>{&b});
  engine_.scene().Clear();
  EXPECT_TRUE(engine_.render().renderers().empty());
}

TEST_F(DrawListTest, SharedMeshAndMaterialMakeOneBatch) {
  for (int i = 0; i < 3; ++i) Add({float(i), 0, 0}, box_, stone_);
  Add({0, 2, 0}, box_, grass_);
  Add({0, -2, 0}, ball_, stone_);
  const DrawList list = Collect(Pass::kOpaque);
  // Box with stone, box with grass and ball with stone: a difference in either mesh or material is
  // enough to split a batch.
  ASSERT_EQ(list.batches.size(), 3u);
  ASSERT_EQ(list.instances.size(), 5u);
  for (const DrawBatch& b : list.batches) {
    if (b.mesh == box_ && b.material == stone_) {
      ASSERT_EQ(b.instanceCount, 3u);
      std::vector<float> xs;
      for (std::size_t i = 0; i < 3; ++i)
        xs.push_back(Position(list.instances[b.firstInstance + i]).x);
      std::sort(xs.begin(), xs.end());
      EXPECT_EQ(xs, (std::vector<float>{0, 1, 2}));
    } else {
      EXPECT_EQ(b.instanceCount, 1u);
      const float y = Position(list.instances[b.firstInstance]).y;
      EXPECT_EQ(y, b.material == grass_ ? 2 : -2);
    }
  }
}

TEST_F(DrawListTest, OpaqueInstancesRunNearToFar) {
  // Added as far, near, middle, so neither the order of adding nor its reverse would pass.
  for (float z : {20.f, 5.f, 10.f}) Add({0, 0, z}, box_, stone_);
  const DrawList list = Collect(Pass::kOpaque);
  ASSERT_EQ(list.instances.size(), 3u);
  EXPECT_EQ(Position(list.instances[0]).z, 5);
  EXPECT_EQ(Position(list.instances[1]).z, 10);
  EXPECT_EQ(Position(list.instances[2]).z, 20);
}

// Each renderer after the first fails one condition: inactive object, disabled component, no mesh,
// no material, inactive parent. Only the one at the origin may be left, so a survivor's position
// would tell which check broke.
TEST_F(DrawListTest, SkipsHiddenDisabledAndIncompleteRenderers) {
  Add({0, 0, 0}, box_, stone_);
  Add({1, 0, 0}, box_, stone_).object().SetActive(false);
  Add({2, 0, 0}, box_, stone_).enabled = false;
  Add({3, 0, 0}, nullptr, stone_);
  Add({4, 0, 0}, box_, nullptr);
  SceneObject& parent = engine_.scene().Create("hidden parent");
  Add({5, 0, 0}, box_, stone_).object().SetParent(&parent);
  // Only the parent is switched off. The child's own flag stays on, so the collector has to
  // consider the whole hierarchy.
  parent.SetActive(false);
  const DrawList list = Collect(Pass::kOpaque);
  ASSERT_EQ(list.instances.size(), 1u);
  EXPECT_EQ(Position(list.instances[0]), Vec3(0));
}

TEST_F(DrawListTest, CullsWhatTheCameraCannotSee) {
  Add({0, 0, 0}, box_, stone_);                                            // straight ahead
  Add({0, 0, -20}, box_, stone_);                                          // behind the camera
  Add({200, 0, 0}, box_, stone_);                                          // far off to the right
  Add({0, 0, 5000}, box_, stone_);                                         // beyond the far plane
  // The wall is 110 long and centred at x = 60, so it spans 5 to 115. Culling by the object's
  // position alone would judge it at 60 and miss the near end.
  MeshRenderer& wall = Add({60, 0, 0}, meshes::Box({110, 1, 1}), stone_);  // reaches into view
  const DrawList list = Collect(Pass::kOpaque);
  ASSERT_EQ(list.instances.size(), 2u);
  const bool wallKept = std::any_of(list.batches.begin(), list.batches.end(),
                                    [&](const DrawBatch& b) { return b.mesh == wall.mesh; });
  EXPECT_TRUE(wallKept);
}

TEST_F(DrawListTest, TransparentOnesComeBackToFrontInTheirOwnPass) {
  Add({0, 0, 5}, box_, glass_);
  Add({0, 0, 20}, box_, glass_);
  Add({0, 0, 10}, ball_, glass_);
  Add({0, 0, 15}, box_, stone_);
  const DrawList opaque = Collect(Pass::kOpaque);
  ASSERT_EQ(opaque.instances.size(), 1u);
  EXPECT_EQ(opaque.batches[0].material, stone_);

  const DrawList transparent = Collect(Pass::kTransparent);
  ASSERT_EQ(transparent.instances.size(), 3u);
  // Blending mixes each surface with what is already drawn behind it, so the farthest must come
  // first. The stone box at 15 must not appear among them.
  EXPECT_EQ(Position(transparent.instances[0]).z, 20);
  EXPECT_EQ(Position(transparent.instances[1]).z, 10);
  EXPECT_EQ(Position(transparent.instances[2]).z, 5);
  // The two boxes share mesh and material, but a common batch would draw them together and put the
  // ball on the wrong side of one of them. Order wins over grouping here.
  EXPECT_EQ(transparent.batches.size(), 3u) << "the ball between the boxes splits them";
  for (const DrawBatch& b : transparent.batches) EXPECT_EQ(b.instanceCount, 1u);
}

TEST_F(DrawListTest, NeighbouringTransparentOnesShareADrawCall) {
  Add({0, 0, 5}, box_, glass_);
  Add({0, 0, 6}, box_, glass_);
  const DrawList transparent = Collect(Pass::kTransparent);
  // With nothing between them in depth, the two boxes can share one batch and still be drawn back
  // to front.
  ASSERT_EQ(transparent.batches.size(), 1u);
  EXPECT_EQ(transparent.batches[0].instanceCount, 2u);
}

// The far mesh takes over from both beyond its own distance, with or without a distant mesh.
TEST_F(DrawListTest, FarMeshStandsInBeyondTheFarDistance) {
  // At 20, 50 and 80 from the eye, with limits of 30 and 60, the three objects fall one into each
  // range: full mesh, distant mesh, far mesh.
  engine_.render().detailDistance = 30;
  const MeshPtr speck = meshes::Box({0.2f, 0.2f, 0.2f});
  for (float z : {10.f, 40.f, 70.f}) {  // 20, 50 and 80 from the eye
    MeshRenderer& r = Add({0, 0, z}, box_, stone_);
    r.distantMesh = ball_;
    r.farMesh = speck;
    r.farDistance = 60;
  }
  MeshRenderer& noDistant = Add({2, 0, 70}, box_, stone_);
  noDistant.farMesh = speck;
  noDistant.farDistance = 60;
  const DrawList list = Collect(Pass::kOpaque);
  std::vector<std::pair<float, MeshPtr>> drawn;  // distance along z, mesh
  for (const DrawBatch& b : list.batches)
    for (std::size_t i = 0; i < b.instanceCount; ++i) {
      const Vec3 at = Position(list.instances[b.firstInstance + i]);
      // Adding x gives the keys 10, 40, 70 and 72, so the renderer without a distant mesh, which
      // also stands at z = 70, sorts last instead of tying.
      drawn.push_back({at.z + at.x, b.mesh});
    }
  std::sort(drawn.begin(), drawn.end(), [](auto& a, auto& b) { return a.first < b.first; });
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].second, box_);
  EXPECT_EQ(drawn[1].second, ball_);
  EXPECT_EQ(drawn[2].second, speck);
  EXPECT_EQ(drawn[3].second, speck) << "without a distant mesh";
}

// Each pass draws the distant mesh only beyond the detail distance, and only where one is set.
TEST_F(DrawListTest, DistantMeshStandsInBeyondTheDetailDistance) {
  // This is the default for renderers that set no distance of their own. The last two override it
  // in opposite directions: 30 is beyond 25, so the ball is drawn, and 55 is within 60, so the box
  // stays.
  engine_.render().detailDistance = 50;
  Add({0, 0, 30}, box_, stone_).distantMesh = ball_;     // 40 from the eye: near
  Add({0, 0, 45}, box_, stone_).distantMesh = ball_;     // 55: far
  Add({2, 0, 45}, box_, stone_);                         // far, but nothing simpler to draw
  Add({0, 0, 45}, box_, glass_).distantMesh = ball_;     // far, transparent
  MeshRenderer& nearer = Add({0, 0, 20}, box_, stone_);  // 30: far by its own distance
  nearer.distantMesh = ball_;
  nearer.detailDistance = 25;
  MeshRenderer& farther = Add({0, 0, 45}, box_, stone_);  // 55: near by its own distance
  farther.distantMesh = ball_;
  farther.detailDistance = 60;
  // The shadow pass must choose the same meshes as the opaque one, or an object would cast the
  // shadow of a different shape.
  for (Pass pass : {Pass::kOpaque, Pass::kShadowCasters, Pass::kTransparent}) {
    const DrawList list = Collect(pass);
    std::vector<std::pair<MeshPtr, float>> drawn;  // mesh, distance along z
    for (const DrawBatch& b : list.batches)
      for (std::size_t i = 0; i < b.instanceCount; ++i)
        drawn.push_back({b.mesh, Position(list.instances[b.firstInstance + i]).z});
    std::sort(drawn.begin(), drawn.end(), [](auto& a, auto& b) { return a.second < b.second; });
    if (pass == Pass::kTransparent) {
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0].first, ball_);
      continue;
    }
    ASSERT_EQ(drawn.size(), 5u) << int(pass);
    EXPECT_EQ(drawn[0].first, ball_) << int(pass) << ": nearer than its own detail distance";
    EXPECT_EQ(drawn[1].first, box_) << int(pass);
    // Three objects tie at z = 45 and std::sort keeps no order among equals, so the balls are
    // counted rather than looked up by position.
    const int balls =
        int(drawn[2].first == ball_) + int(drawn[3].first == ball_) + int(drawn[4].first == ball_);
    EXPECT_EQ(balls, 1) << int(pass) << ": only the far one with a distant mesh";
  }
}

TEST_F(DrawListTest, ShadowCastersAreOpaqueAndAskForShadows) {
  // Shadows are on unless switched off, so this one needs no flag. The second opts out, and the
  // glass one is left out for its material although its flag is untouched.
  Add({0, 0, 0}, box_, stone_);
  Add({1, 0, 0}, box_, stone_).castShadows = false;
  Add({2, 0, 0}, box_, glass_);
  const DrawList casters = Collect(Pass::kShadowCasters);
  ASSERT_EQ(casters.instances.size(), 1u);
  EXPECT_EQ(Position(casters.instances[0]), Vec3(0));
}

}  // namespace
}  // namespace engine
