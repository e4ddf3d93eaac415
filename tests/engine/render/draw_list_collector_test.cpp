// The one-walk collector against the lists as gathered one pass at a time (the way it was
// done before, kept here as the reference): the same lists and the same settled casters,
// frame after frame, while renderers move, hide, change mesh or material, or go away.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <random>

#include "engine/engine.h"
#include "engine/render/caster_motion.h"
#include "engine/render/render_state.h"
#include "tests/engine/render/renderer_at.h"

namespace engine {
namespace {

// The reference: each list by its own walk, culled by the corner test, the caster motion by
// its own walk over a map.
namespace reference {

// Compares DrawListCollector, which fills four lists and the caster motion in one walk, with a
// plain reference that walks the renderers anew for each list. Both get the same render state, and
// their lists must be equal, as must the settled state of each renderer. The two motion trackers
// carry counts from frame to frame, so they agree only if each is updated once per frame, which
// ExpectSameFrame does. One test changes a scene step by step, the other scatters random boxes
// across the view edges.
enum class Pass { kOpaque, kTransparent, kShadowCasters };

// A transparent material takes a renderer out of both other passes, so it casts no shadow whatever
// castShadows says. castShadows matters to the shadow pass alone.
bool Draws(const MeshRenderer& r, Pass pass) {
  if (!r.mesh || !r.material || !r.isActiveAndEnabled()) return false;
  if (pass == Pass::kTransparent) return r.material->transparent;
  return !r.material->transparent && (pass == Pass::kOpaque || r.castShadows);
}

// True only if all eight corners lie beyond one and the same clip plane. A box that is out of view
// but has no such plane counts as visible, so the test may keep too much but never drops a box
// that shows.
bool Outside(const Mat4& clipFromLocal, const Vec3& lo, const Vec3& hi) {
  // One bit per plane, and each corner keeps only the planes it is beyond too. A corner past the
  // left (1) and bottom (4) planes leaves 5; a next one past the left alone leaves 1, and a bit
  // that survives all eight means outside.
  unsigned outsideAll = 0x3f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z.
    const Vec4 c =
        clipFromLocal * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
    // Comparing with w instead of dividing by it keeps the test right for corners behind the eye,
    // where w is negative and a division would flip the signs.
    outsideAll &= (c.x < -c.w) | (c.x > c.w) << 1 | (c.y < -c.w) << 2 | (c.y > c.w) << 3 |
                  (c.z < -c.w) << 4 | (c.z > c.w) << 5;
  }
  return outsideAll != 0;
}

// mesh is the one picked for the distance and may be the distant mesh, so batching goes by it and
// not by r->mesh.
struct Visible {
  const MeshRenderer* r;
  MeshPtr mesh;
  Mat4 world;
  float distance2;
};

// For shadow casters viewProjection is the light's while eye stays the camera's, so a shadow uses
// the same level of detail as the object seen on screen. An empty include accepts every renderer.
DrawList Collect(const RenderState& state, Pass pass, const Mat4& viewProjection, const Vec3& eye,
                 const std::function<bool(const MeshRenderer&)>& include = {}) {
  std::vector<Visible> visible;
  for (const MeshRenderer* r : state.renderers()) {
    if (!Draws(*r, pass) || (include && !include(*r))) continue;
    const Mat4& world = r->object().worldMatrix();
    // Culling uses the bounds of the full mesh even where the distant one will be drawn.
    if (Outside(viewProjection * world, r->mesh->boundsMin, r->mesh->boundsMax)) continue;
    // Distance is taken to the centre of the bounds in world space, not to the object's origin.
    const Vec3 d = Vec3(world * Vec4((r->mesh->boundsMin + r->mesh->boundsMax) * 0.5f, 1)) - eye;
    const float detail = r->detailDistance.value_or(state.detailDistance);
    // Squares are compared to spare a root: with a limit of 22, a centre 23 away gives 529 > 484
    // and takes the distant mesh, while one at exactly 22 keeps the full mesh.
    const bool far = r->distantMesh && glm::dot(d, d) > detail * detail;
    visible.push_back({r, far ? r->distantMesh : r->mesh, world, glm::dot(d, d)});
  }
  DrawList out;
  if (pass == Pass::kTransparent) {
    // Farthest first, as blending needs. The stable sort keeps walk order among equal distances,
    // so the result is fixed and can be compared.
    std::stable_sort(visible.begin(), visible.end(),
                     [](auto& a, auto& b) { return a.distance2 > b.distance2; });
    for (const Visible& v : visible) {
      // Only neighbours share a batch: the order A, B, A makes three, because joining the two As
      // would break the back-to-front order.
      if (out.batches.empty() || out.batches.back().mesh != v.mesh ||
          out.batches.back().material != v.r->material)
        out.batches.push_back({v.mesh, v.r->material, out.instances.size(), 0});
      ++out.batches.back().instanceCount;
      out.instances.push_back(v.world);
    }
    return out;
  }
  // Opaque renderers go nearest first; shadow casters stay in the order of the walk.
  if (pass == Pass::kOpaque)
    std::stable_sort(visible.begin(), visible.end(),
                     [](auto& a, auto& b) { return a.distance2 < b.distance2; });
  // grouped[b] holds the matrices of out.batches[b], so the two must grow together. Here A, B, A
  // makes two batches, in order of first appearance, with 2 and 1 instances.
  std::vector<std::vector<Mat4>> grouped;
  for (const Visible& v : visible) {
    auto it = std::find_if(out.batches.begin(), out.batches.end(), [&](const DrawBatch& b) {
      return b.mesh == v.mesh && b.material == v.r->material;
    });
    if (it == out.batches.end()) {
      out.batches.push_back({v.mesh, v.r->material, 0, 0});
      grouped.emplace_back();
      // push_back may have moved the batches, so the iterator is taken afresh.
      it = out.batches.end() - 1;
    }
    ++it->instanceCount;
    grouped[std::size_t(it - out.batches.begin())].push_back(v.world);
  }
  // Lays the groups end to end: counts of 2 and 1 give first instances 0 and 2.
  for (std::size_t b = 0; b < out.batches.size(); ++b) {
    out.batches[b].firstInstance = out.instances.size();
    out.instances.insert(out.instances.end(), grouped[b].begin(), grouped[b].end());
  }
  return out;
}

// Counts, for each shadow caster, the frames it has gone unchanged. Update must run exactly once
// per frame, since every call counts as one.
class Motion {
 public:
  explicit Motion(int settle) : settle_(settle) {}
  void Update(const RenderState& state) {
    // Read before the loop, which fills the map. It is true again after a frame that left no
    // casters, so the casters of a following scene also start out settled.
    const bool first = seen_.empty();
    ++frame_;
    for (const MeshRenderer* r : state.renderers()) {
      if (!Draws(*r, Pass::kShadowCasters)) continue;
      const Seen now{r->mesh.get(), r->material.get(), r->object().worldMatrix(), 0, frame_};
      // try_emplace leaves an existing entry untouched, so the old state is still there to compare
      // with now.
      auto [it, added] = seen_.try_emplace(r, now);
      if (added) {
        it->second.still = first ? settle_ : 0;
      } else if (it->second.mesh != now.mesh || it->second.material != now.material ||
                 it->second.world != now.world) {
        // Takes over the new state along with its count of 0, so settling starts again.
        it->second = now;
      } else {
        // Capped at settle_, so the count cannot overflow however long a caster stands still.
        it->second.still = std::min(it->second.still + 1, settle_);
        it->second.frame = frame_;
      }
    }
    // An entry not stamped this frame belongs to a renderer that was destroyed, hidden or stopped
    // casting. Dropping it makes one that returns start from 0.
    std::erase_if(seen_, [this](const auto& e) { return e.second.frame != frame_; });
  }
  bool Settled(const MeshRenderer& r) const {
    const auto it = seen_.find(&r);
    return it != seen_.end() && it->second.still >= settle_;
  }

 private:
  struct Seen {
    const Mesh* mesh;
    const Material* material;
    Mat4 world;
    int still;
    long frame;
  };
  int settle_;
  long frame_ = 0;
  std::map<const MeshRenderer*, Seen> seen_;
};

}  // namespace reference

constexpr int kSettle = 3;

class CollectorTest : public ::testing::Test {
 protected:
  CollectorTest() {
    SceneObject& eye = engine_.scene().Create("camera");
    eye.SetPosition({0, 8, -20});
    eye.LookAt({0, 0, 0});
    camera_ = &eye.AddComponent<Camera>();
    // The camera is sqrt(8² + 20²), about 21.5, from the origin, so 22 leaves renderers on both
    // sides of the limit.
    engine_.render().detailDistance = 22;
  }

  MeshRenderer& Add(const Vec3& position, MeshPtr mesh, MaterialPtr material) {
    return RendererAt(engine_, position, std::move(mesh), std::move(material));
  }

  // One frame both ways; every list and every renderer's settled state must agree.
  void ExpectSameFrame(const char* what) {
    SCOPED_TRACE(what);
    const Mat4 viewProjection = camera_->ProjectionMatrix(16.f / 9) * camera_->ViewMatrix();
    // The light looks down on a larger square than the camera sees.
    const Mat4 light = glm::orthoLH_NO(-30.f, 30.f, -30.f, 30.f, 0.f, 60.f) *
                       glm::lookAtLH(Vec3(0, 30, 0), Vec3(0), Vec3(0, 0, 1));
    const Vec3 eye = camera_->object().position();
    const RenderState& state = engine_.render();
    collector_.Collect(state, viewProjection, eye, &light, motion_,
                       {settled_, moving_, opaque_, transparent_});
    // Must come before the reference lists, whose filter asks old_ for this frame's state. The
    // collector has already updated motion_ within its own walk.
    old_.Update(state);
    const auto isSettled = [this](const MeshRenderer& r) { return old_.Settled(r); };
    using reference::Pass;
    // The two shadow lists use opposite filters, so a caster in the light's view belongs to
    // exactly one of them.
    EXPECT_EQ(settled_, reference::Collect(state, Pass::kShadowCasters, light, eye, isSettled));
    EXPECT_EQ(moving_, reference::Collect(state, Pass::kShadowCasters, light, eye,
                                          [&](const MeshRenderer& r) { return !isSettled(r); }));
    EXPECT_EQ(opaque_, reference::Collect(state, Pass::kOpaque, viewProjection, eye));
    EXPECT_EQ(transparent_, reference::Collect(state, Pass::kTransparent, viewProjection, eye));
    for (const MeshRenderer* r : state.renderers())
      EXPECT_EQ(motion_.Settled(*r), old_.Settled(*r)) << r->object().position().x;
  }

  Engine engine_;
  Camera* camera_;
  DrawListCollector collector_;
  CasterMotion motion_{kSettle};
  reference::Motion old_{kSettle};
  DrawList settled_, moving_, opaque_, transparent_;
  MeshPtr box_ = meshes::Box({1, 1, 1});
  MeshPtr ball_ = meshes::Sphere(0.5f);
  MeshPtr beam_ = meshes::Box({12, 0.3f, 0.3f});
  MaterialPtr stone_ = MakeMaterial({0.5f, 0.5f, 0.5f});
  MaterialPtr grass_ = MakeMaterial({0.2f, 0.7f, 0.2f});
  MaterialPtr glass_ = MakeMaterial({0.6f, 0.8f, 1, 0.4f});
};

TEST_F(CollectorTest, ListsAndSettledCastersMatchThePassByPassWayAsTheSceneChanges) {
  std::vector<MeshRenderer*> row;
  for (int i = 0; i < 24; ++i) {
    // Three rows of eight, with i / 8 a whole-number division: i = 10 gives x = 2 * 6 - 21 = -9
    // and z = 1 * 12 - 4 = 8.
    const float x = float(i % 8) * 6 - 21, z = float(i / 8) * 12 - 4;  // some out of view
    // The differing divisors 3, 4, 5 and 7 mix mesh, material, distant mesh and casting in many
    // combinations.
    MeshRenderer& r = Add({x, 0, z}, i % 3 ? box_ : ball_, i % 4 ? stone_ : grass_);
    if (i % 5 == 0) r.distantMesh = ball_;
    if (i % 7 == 0) r.castShadows = false;
    row.push_back(&r);
  }
  Add({0, 1, 3}, box_, glass_);
  Add({2, 1, 9}, ball_, glass_);
  MeshRenderer& turned = Add({14, 0, 2}, beam_, stone_);  // reaches into view at the edge
  turned.object().SetLocalEulerAngles({0, 35, 10});
  SceneObject& parent = engine_.scene().Create("crane");
  parent.SetPosition({3, 0, 6});
  MeshRenderer& arm = Add({0, 3, 0}, beam_, grass_);
  // The arm later moves through its parent alone, so a change must be noticed in the world matrix
  // and not just in the renderer's own transform.
  arm.object().SetParent(&parent);

  ExpectSameFrame("the first frame: all settled");
  MeshRenderer* car = &Add({-4, 0, 0}, box_, grass_);
  // The order matters, as later steps undo or build on earlier ones, and each is followed by one
  // compared frame.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a car appears", [] {}},
      {"the car drives",
       [&] {
         car->object().Translate({0.5f, 0, 0});
       }},
      {"it drives on",
       [&] {
         car->object().Translate({0.5f, 0, 0});
       }},
      {"a house turns inactive", [&] { row[2]->object().SetActive(false); }},
      {"its renderer is disabled too", [&] { row[2]->enabled = false; }},
      {"and shown again",
       [&] {
         row[2]->object().SetActive(true);
         row[2]->enabled = true;
       }},
      {"a site grows a storey", [&] { row[9]->mesh = beam_; }},
      {"a house is painted", [&] { row[10]->material = glass_; }},
      {"and painted back", [&] { row[10]->material = grass_; }},
      {"a house burns down", [&] { engine_.scene().Destroy(row[4]->object()); }},
      {"the crane turns", [&] { parent.SetLocalYaw(40); }},
      {"a house stops casting", [&] { row[11]->castShadows = false; }},
      {"the car leaves", [&] { engine_.scene().Destroy(car->object()); }},
      {"the camera pans",
       [&] {
         camera_->object().Translate({5, 0, 2});
       }},
      {"all still", [] {}},
      {"all still", [] {}},
      {"all still", [] {}},
      {"everything goes", [&] { engine_.scene().Clear(); }},
      {"a new scene",
       [&] {
         Add({0, 0, 0}, box_, stone_);
       }},
  };
  for (const auto& [what, change] : steps) {
    change();
    // Carries out the pending destructions, so that the compared frame no longer sees those
    // renderers.
    engine_.scene().FlushDestroyed();
    if (!engine_.render().camera) return;  // cleared with the scene
    ExpectSameFrame(what);
  }
}

// Boxes of all shapes and turns around the edges of both views: the bounding-sphere shortcut
// must never decide one the corner test decides otherwise.
TEST_F(CollectorTest, CullingMatchesTheCornerTestAroundTheEdgesOfTheViews) {
  // The fixed seed gives the same boxes on each run with a given standard library, so a failure
  // can be repeated.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> along(-40, 40), up(-6, 12), size(0.05f, 9), turn(0, 360);
  std::vector<MeshPtr> shapes;
  for (int i = 0; i < 8; ++i)
    shapes.push_back(meshes::Box({size(random), size(random), size(random)}));
  for (int i = 0; i < 600; ++i) {
    MeshRenderer& r = Add({along(random), up(random), along(random)}, shapes[i % shapes.size()],
                          i % 9 ? stone_ : glass_);
    // Tilts stay below 36 degrees while the yaw covers the full circle.
    r.object().SetLocalEulerAngles({turn(random) * 0.1f, turn(random), turn(random) * 0.1f});
    // Uneven scaling stretches the box away from its mesh bounds, which a bounding sphere has to
    // allow for.
    if (i % 3 == 0) r.object().SetLocalScale({size(random), 1, 0.5f});
  }
  ExpectSameFrame("around the origin");
  // Two empty lists would agree as well, so this makes sure the comparison had something to
  // compare.
  EXPECT_FALSE(opaque_.instances.empty());
  // 67 of the 600 boxes are glass, which leaves 533 opaque ones, so at least 34 must have been
  // culled.
  EXPECT_LT(opaque_.instances.size(), 500u) << "some must lie outside the view";
  // The same boxes meet the view's edges at new angles, while the light's view stays as it was.
  camera_->object().SetPosition({30, 20, 30});
  camera_->object().LookAt({-10, 0, 0});
  ExpectSameFrame("from a corner");
}

}  // namespace
}  // namespace engine
