// One frame of the scene: shadow pass, the scene's two shares (this thread's and the
// worker's), resolve or post-processing.
#include "engine/window/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/render/caster_motion.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_state.h"
#include "engine/window/gl_post_chain.h"
#include "engine/window/gl_render_target.h"
#include "engine/window/gl_scene_drawer.h"
#include "engine/window/gl_scene_worker.h"
#include "engine/window/gl_shadow_backup.h"
#include "engine/window/gl_shadow_map.h"

namespace engine {

namespace {

constexpr int kShadowMapSize = 2048;
// How far along the view the shadow region's focus may lie, in shadow radii. Beyond the
// shadow radius itself, so a camera circling a ground point that far keeps the same frame
// (and the cached shadow map).
constexpr float kFocusReach = 1.5f;
// The rasteriser writes pixels in blocks within 64 x 64 tiles: the two threads' shares of the
// scene meet at a tile edge, so they never write the same block.
constexpr int kSplitGrain = 64;

// Where the worker's share of a scene target this wide starts: the middle, on a tile edge;
// 0 when too narrow to share.
int SplitColumn(int width) {
  const int split = (width / 2 + kSplitGrain / 2) / kSplitGrain * kSplitGrain;
  return split >= kSplitGrain && split <= width - kSplitGrain ? split : 0;
}

// Clip space narrowed to the columns from clip x = a to b: what a share's culling sees.
Mat4 ColumnsOfView(float a, float b) {
  Mat4 m(1);
  m[0][0] = 2 / (b - a);
  m[3][0] = -(a + b) / (b - a);
  return m;
}

// Where a ray meets the ground (y = 0), no farther than reach along it.
Vec3 GroundPoint(const Vec3& origin, const Vec3& direction, float reach) {
  const float distance = direction.y < -1e-4f ? std::min(-origin.y / direction.y, reach) : reach;
  return origin + direction * std::max(distance, 0.f);
}

// The shadowed region: around where the camera looks on the ground (no farther than
// kFocusReach shadow radii), just large enough for the ground its screen corners see, at most
// maxRadius. The radius grows in 10 % steps so small camera moves keep the same frame (and the
// cached shadow map).
struct ShadowRegion {
  Vec3 focus;
  float radius;
};

ShadowRegion FitShadowRegion(const Camera& camera, const Display& display, float maxRadius) {
  const SceneObject& eye = camera.object();
  ShadowRegion region{GroundPoint(eye.position(), eye.forward(), maxRadius * kFocusReach), 0};
  const float w = float(display.width), h = float(display.height);
  for (const Vec2& corner : {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)}) {
    const Ray ray = camera.ScreenPointToRay(corner, display);
    region.radius = std::max(
        region.radius,
        glm::distance(GroundPoint(ray.origin, ray.direction, maxRadius * 2), region.focus));
  }
  constexpr float kSmallest = 4, kStep = 1.1f;
  const float steps =
      std::ceil(std::log(std::max(region.radius, kSmallest) / kSmallest) / std::log(kStep));
  region.radius = std::min(kSmallest * std::pow(kStep, steps), maxRadius);
  return region;
}

}  // namespace

struct GlRenderer::Impl {
  explicit Impl(std::unique_ptr<GlSceneWorker> w) : worker(std::move(w)) {}

  GlSceneDrawer drawer;
  std::unique_ptr<GlSceneWorker> worker;  // draws the right-hand share, when there is one
  GlShadowMap shadowMap{kShadowMapSize};  // the settled casters, the moving ones over them
  GlShadowBackup underMovers;             // the settled depth where the moving ones are drawn
  ShadowTiles moverTiles{kShadowMapSize};
  GlRenderTarget target;
  GlPostChain post;
  DrawList settled, moving;  // kept to reuse their storage, as the shares' lists are
  struct SceneShare {
    DrawList opaque, transparent;
  };
  std::array<SceneShare, 2> shares;  // this thread's, the worker's
  DrawList noSettled, noMoving;      // the worker's caster lists: left empty (see Collect)
  CasterMotion casterMotion;
  DrawListCollector collector;
  // What the shadow map holds, settled and moving; keeps their meshes alive until the next
  // redraw.
  DrawList drawnSettled, drawnMoving;
  Mat4 drawnShadowFrame{0};
  bool shadowMapValid = false;

  // The settled casters are drawn again only when they or the light frame change, which in a
  // still city is rare (the software rasteriser gains the most). The moving ones are drawn over
  // them whenever they change, once what they covered before is put back: copying a few tiles
  // costs far less than the whole town's casters.
  void UpdateShadowMap(const ShadowFrame& frame) {
    const bool settledKept =
        shadowMapValid && frame.viewProjection == drawnShadowFrame && settled == drawnSettled;
    const bool redrawMovers = !settledKept || moving != drawnMoving;
    if (!settledKept) {
      shadowMap.BeginPass();
      drawer.DrawCasters(settled, frame);
      std::swap(drawnSettled, settled);
      underMovers.Forget();
    } else if (redrawMovers) {
      underMovers.Restore(shadowMap);
    }
    drawnShadowFrame = frame.viewProjection;
    shadowMapValid = true;
    if (!redrawMovers) return;
    if (!moving.batches.empty()) {
      moverTiles.Clear();
      moverTiles.MarkCasters(moving, frame.viewProjection);
      // Without room to keep what they cover, the next frame draws the settled casters again.
      shadowMapValid = underMovers.Save(shadowMap, moverTiles.Rects());
      shadowMap.Bind();
      drawer.DrawCasters(moving, frame);
    }
    std::swap(drawnMoving, moving);
  }

  // What Prepare worked out for the frame that Draw submits.
  struct Frame {
    int screenWidth = 0, screenHeight = 0;
    int width = 0, height = 0;  // of the scene target, at the render scale
    bool hasCamera = false;
    SceneView view;
    int split = 0;  // the worker's share starts at this pixel column; 0: no worker this frame
  } next;

  void Prepare(const RenderState& state, const Display& display, int screenWidth,
               int screenHeight) {
    Frame& f = next;
    f = Frame{};
    f.view.state = &state;
    f.screenWidth = screenWidth;
    f.screenHeight = screenHeight;
    const float scale = std::clamp(state.renderScale, 0.5f, 1.f);
    f.width = std::max(1, int(std::lround(float(screenWidth) * scale)));
    f.height = std::max(1, int(std::lround(float(screenHeight) * scale)));
    const Camera* camera = state.camera.get();
    f.hasCamera = camera != nullptr;
    if (!camera) return;
    SceneView& v = f.view;
    // The display's shape, so the picture matches ScreenPointToRay.
    const float aspect = float(std::max(display.width, 1)) / float(std::max(display.height, 1));
    v.viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    v.eye = camera->object().position();
    v.viewDirection = camera->object().forward();
    const Light* sun = state.sun.get();
    if (sun && sun->isActiveAndEnabled()) {
      const Vec3 direction = sun->direction();
      v.toSun = -direction;
      v.sunLight = sun->color.rgb() * sun->intensity;
      v.shadowsOn = sun->shadows && direction.y < -0.01f;
      if (v.shadowsOn) {
        const ShadowRegion region = FitShadowRegion(*camera, display, state.shadowDistance);
        v.shadows = FitShadowFrame(region.focus, direction, region.radius, kShadowMapSize);
      }
    }
    f.split = worker && state.parallelDrawing ? SplitColumn(f.width) : 0;
    const Mat4* shadowFrame = v.shadowsOn ? &v.shadows.viewProjection : nullptr;
    if (f.split == 0) {
      collector.Collect(state, v.viewProjection, v.eye, shadowFrame, casterMotion,
                        {settled, moving, shares[0].opaque, shares[0].transparent});
      return;
    }
    // Each share gathers what reaches into its columns, and draws it with the whole view's
    // projection (cut off at the split), so the two halves join without a seam.
    const float x = 2 * float(f.split) / float(f.width) - 1;  // the split in clip space
    collector.Collect(state, ColumnsOfView(-1, x) * v.viewProjection, v.eye, shadowFrame,
                      casterMotion, {settled, moving, shares[0].opaque, shares[0].transparent});
    collector.Collect(state, ColumnsOfView(x, 1) * v.viewProjection, v.eye, nullptr, casterMotion,
                      {noSettled, noMoving, shares[1].opaque, shares[1].transparent});
  }

  void DrawFrame() {
    const Frame& f = next;
    const RenderState& state = *f.view.state;
    const Color clear = state.sky ? state.sky->horizon : SkyMaterial().horizon;
    const int samples = state.antialiasing ? state.msaaSamples : 0;
    SceneView view = f.view;
    if (f.hasCamera && view.shadowsOn) {
      UpdateShadowMap(view.shadows);
      view.shadowTexture = shadowMap.texture();
    }
    target.Begin(f.width, f.height, samples);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (f.hasCamera) DrawScene(f, view);
    const bool smoothEdges = state.antialiasing && target.samples() == 0;
    if (GlPostChain::Active(state.postProcess, smoothEdges)) {
      // The target is still bound for drawing; the chain resolves it itself.
      GLint sceneFramebuffer = 0;
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &sceneFramebuffer);
      post.Apply(state.postProcess, smoothEdges, GLuint(sceneFramebuffer), target.colorTexture(),
                 f.width, f.height, f.screenWidth, f.screenHeight);
    } else {
      target.ResolveToScreen(f.screenWidth, f.screenHeight);
    }
    glViewport(0, 0, f.screenWidth, f.screenHeight);
    drawer.EndFrame();
  }

  // This thread draws the left share (all of it without the worker), the worker the right.
  void DrawScene(const Frame& f, const SceneView& view) {
    drawer.BeginFrame();
    GLsync ready = nullptr;
    bool shared = false;
    if (f.split > 0) {
      // The worker waits for the cleared target and the shadow map.
      ready = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      glFlush();
      shared = worker->Begin({view, &shares[1].opaque, &shares[1].transparent, target.attachments(),
                              f.split, f.width, ready});
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, f.split, f.height);
    }
    drawer.DrawScene(view, shares[0].opaque, shares[0].transparent);
    if (f.split == 0) return;
    glDisable(GL_SCISSOR_TEST);
    // Null when the worker did not draw its share.
    GLsync done = shared ? worker->Finish() : nullptr;
    // The post-processing reads the worker's pixels next.
    const bool drawn = done && AwaitFence(done);
    if (done) glDeleteSync(done);
    if (!drawn) {  // this thread draws the worker's share too
      glEnable(GL_SCISSOR_TEST);
      glScissor(f.split, 0, f.width - f.split, f.height);
      drawer.DrawScene(view, shares[1].opaque, shares[1].transparent);
      glDisable(GL_SCISSOR_TEST);
    }
    glDeleteSync(ready);
  }
};

GlRenderer::GlRenderer(std::unique_ptr<GlSceneWorker> worker)
    : impl_(std::make_unique<Impl>(std::move(worker))) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Prepare(const RenderState& state, const Display& display, int drawableWidth,
                         int drawableHeight) {
  impl_->Prepare(state, display, drawableWidth, drawableHeight);
}

void GlRenderer::Draw() { impl_->DrawFrame(); }

std::string GlRenderer::version() const {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

}  // namespace engine
