// One frame of the scene: shadow pass, opaque batches, sky, transparent batches, resolve or
// post-processing.
#include "engine/window/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/render/caster_motion.h"
#include "engine/render/render_state.h"
#include "engine/window/gl_flush_pacer.h"
#include "engine/window/gl_mesh_cache.h"
#include "engine/window/gl_post_chain.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_render_target.h"
#include "engine/window/gl_shaders.h"
#include "engine/window/gl_shadow_map.h"

namespace engine {

namespace {

constexpr int kShadowMapSize = 2048;
constexpr long kSweepEveryFrames = 300;  // how often GPU copies of dropped meshes are freed
// Mesa's software rasteriser shades and bins triangles on the calling thread and rasterises
// them on its worker threads only once they are flushed: flushing every so many submitted
// triangles lets the two overlap instead of taking turns. A frame's first flush comes after a
// quarter of that, so the workers start early.
constexpr std::size_t kTrianglesPerFlush = 16384;
// How many flushed pieces may wait for the rasteriser: each holds its binned triangles in
// memory (about 4 MB), so a large view ran the process's memory up by a hundred MB and more
// while the game thread raced ahead of the workers. The workers draw a piece faster than it
// is binned, so one waiting keeps them busy.
constexpr std::size_t kFlushesInFlight = 1;
// How far along the view the shadow region's focus may lie, in shadow radii. Beyond the
// shadow radius itself, so a camera circling a ground point that far keeps the same frame
// (and the cached shadow map).
constexpr float kFocusReach = 1.5f;

void SetMatrix(GLint location, const Mat4& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}
void SetVec3(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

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

// Uniform locations of the mesh program, looked up once.
struct MeshUniforms {
  explicit MeshUniforms(const GlProgram& p)
      : viewProjection(p.Uniform("uViewProjection")),
        shadowMatrix(p.Uniform("uShadowMatrix")),
        shadowOffset(p.Uniform("uShadowOffset")),
        color(p.Uniform("uColor")),
        toSun(p.Uniform("uToSun")),
        halfway(p.Uniform("uHalfway")),
        fill(p.Uniform("uFill")),
        sunColor(p.Uniform("uSunColor")),
        ambient(p.Uniform("uAmbient")),
        shadowMap(p.Uniform("uShadowMap")),
        emission(p.Uniform("uEmission")),
        unlit(p.Uniform("uUnlit")),
        fogColor(p.Uniform("uFogColor")),
        fog(p.Uniform("uFog")) {}
  GLint viewProjection, shadowMatrix, shadowOffset, color, toSun, halfway, fill, sunColor, ambient,
      shadowMap, emission, unlit, fogColor, fog;
};

// A variant of the mesh program; defines are "#define" lines.
struct MeshProgram {
  MeshProgram(const char* name, const char* defines)
      : program(name, shaders::kMeshVertex, shaders::kMeshFragment, defines), uniforms(program) {}
  GlProgram program;
  MeshUniforms uniforms;
};

struct SkyUniforms {
  explicit SkyUniforms(const GlProgram& p)
      : inverseViewProjection(p.Uniform("uInverseViewProjection")),
        eye(p.Uniform("uEye")),
        top(p.Uniform("uTop")),
        horizon(p.Uniform("uHorizon")),
        bottom(p.Uniform("uBottom")),
        exponent(p.Uniform("uExponent")) {}
  GLint inverseViewProjection, eye, top, horizon, bottom, exponent;
};

}  // namespace

struct GlRenderer::Impl {
  // Separate variants because a software rasteriser pays for shadow lookups even behind a
  // branch that skips them.
  MeshProgram shadowedMeshes{"shadowed mesh", "#define SHADOWS\n"};
  MeshProgram plainMeshes{"mesh", ""};
  GlProgram shadowProgram{"shadow", shaders::kShadowVertex, shaders::kShadowFragment};
  GlProgram skyProgram{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
  SkyUniforms sky{skyProgram};
  GLint shadowViewProjection = shadowProgram.Uniform("uViewProjection");

  GlMeshCache meshes;
  GlShadowMap settledMap{kShadowMapSize};
  GlShadowMap liveMap{kShadowMapSize};          // the settled map with the moving casters over it
  const GlShadowMap* sampledMap = &settledMap;  // what this frame's shadows read
  ShadowTiles liveStale{kShadowMapSize};        // where liveMap may differ from settledMap
  GlRenderTarget target;
  GlPostChain post;
  GLuint instanceBuffer = 0;
  std::vector<GlInstance> staging;  // the instances of a frame's lists, kept to reuse storage
  std::size_t trianglesSinceFlush = 0;
  GlFlushPacer flushes{kFlushesInFlight};
  GLuint emptyVertexArray = 0;  // core profile draws need a vertex array, even without inputs
  DrawList settled, moving, opaque, transparent;  // kept to reuse their storage
  CasterMotion casterMotion;
  DrawListCollector collector;
  // What the two shadow maps hold; keeps their meshes alive until the next redraw.
  DrawList drawnSettled, drawnMoving;
  Mat4 drawnShadowFrame{0};
  bool shadowMapValid = false;
  long frame = 0;
  int samples = 0;  // of this frame's scene target

  Impl() {
    glProvokingVertex(GL_LAST_VERTEX_CONVENTION);  // flat faces lead with their last corner
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVertexArray);
  }
  ~Impl() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
  }

  // Streams the instances of the given lists into one buffer, one after the other; returns
  // where each list starts (in instances).
  template <std::size_t N>
  std::array<std::size_t, N> UploadInstances(const std::array<const DrawList*, N>& lists) {
    std::array<std::size_t, N> first{};
    staging.clear();
    for (std::size_t i = 0; i < N; ++i) {
      first[i] = staging.size();
      for (const Mat4& model : lists[i]->instances) staging.push_back(ToGlInstance(model));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging.size() * sizeof(GlInstance)), staging.data(),
                 GL_STREAM_DRAW);
    return first;
  }

  // Hands the submitted triangles to the rasteriser, first waiting for the oldest piece when
  // kFlushesInFlight already wait.
  void Flush() {
    flushes.Flush();
    trianglesSinceFlush = 0;
  }

  // Draws count instances from firstInstance (in the instance buffer), in pieces that end
  // where kTrianglesPerFlush is reached.
  void DrawInstances(const GlMesh& gpu, std::size_t firstInstance, std::size_t count) {
    const std::size_t perInstance = std::max<std::size_t>(std::size_t(gpu.indexCount) / 3, 1);
    while (count > 0) {
      const std::size_t room =
          (kTrianglesPerFlush - trianglesSinceFlush + perInstance - 1) / perInstance;
      const std::size_t n = std::min(count, std::max<std::size_t>(room, 1));
      BindInstances(firstInstance * sizeof(GlInstance));
      glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr, GLsizei(n));
      trianglesSinceFlush += n * perInstance;
      if (trianglesSinceFlush >= kTrianglesPerFlush) Flush();
      firstInstance += n;
      count -= n;
    }
  }

  // firstInstance: where the list's instances start in the instance buffer. With a mesh
  // program, sets each batch's material; without, draws depth only.
  void Draw(const DrawList& list, std::size_t firstInstance, const MeshUniforms* mesh) {
    for (const DrawBatch& batch : list.batches) {
      const GlMesh& gpu = meshes.Get(batch.mesh);
      glBindVertexArray(gpu.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      if (mesh) {
        const Material& m = *batch.material;
        glUniform4f(mesh->color, m.color.r, m.color.g, m.color.b, m.color.a);
        SetVec3(mesh->emission, m.emission.rgb());
        glUniform1i(mesh->unlit, m.unlit);
      }
      DrawInstances(gpu, firstInstance + batch.firstInstance, batch.instanceCount);
    }
  }

  // Depth of the casters from the light, over what the bound shadow target holds.
  void DrawCasters(const DrawList& list, const ShadowFrame& frame) {
    UploadInstances<1>({&list});
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // Slope-scaled bias against acne on faces lit at a grazing angle.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    shadowProgram.Use();
    SetMatrix(shadowViewProjection, frame.viewProjection);
    Draw(list, 0, nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // The settled casters go into their own map, drawn again only when they or the light frame
  // change, which in a still city is rare (the software rasteriser gains the most). The
  // moving ones are drawn over a copy of it whenever they change: copying back the tiles they
  // covered before costs far less than the whole town's casters, or a copy of the whole map.
  void UpdateShadowMap(const ShadowFrame& frame) {
    const bool settledKept =
        shadowMapValid && frame.viewProjection == drawnShadowFrame && settled == drawnSettled;
    if (!settledKept) {
      settledMap.BeginPass();
      DrawCasters(settled, frame);
      std::swap(drawnSettled, settled);
      liveStale.MarkAll();
    }
    if (moving.batches.empty()) {
      sampledMap = &settledMap;
      drawnMoving.batches.clear();
      drawnMoving.instances.clear();
    } else if (!settledKept || moving != drawnMoving) {
      liveMap.BeginPassOver(settledMap, liveStale.Rects());
      DrawCasters(moving, frame);
      liveStale.Clear();
      liveStale.MarkCasters(moving, frame.viewProjection);
      std::swap(drawnMoving, moving);
      sampledMap = &liveMap;
    }
    drawnShadowFrame = frame.viewProjection;
    shadowMapValid = true;
  }

  // Uses a mesh program variant and sets what stays the same for all batches of the frame.
  void UseMeshProgram(const MeshProgram& variant, const RenderState& state,
                      const Mat4& viewProjection, const Vec3& viewDirection, const Light* sun,
                      const ShadowFrame* shadows) {
    const MeshUniforms& mesh = variant.uniforms;
    variant.program.Use();
    SetMatrix(mesh.viewProjection, viewProjection);
    const Vec3 toSun = sun ? -sun->direction() : Vec3(0, 1, 0);
    SetVec3(mesh.toSun, toSun);
    // The highlight treats the viewer as distant: one halfway vector for the whole frame.
    const Vec3 halfway = toSun - viewDirection;
    SetVec3(mesh.halfway, glm::length(halfway) > 1e-4f ? glm::normalize(halfway) : toSun);
    SetVec3(mesh.fill, glm::normalize(Vec3(-toSun.x, 0.5f, -toSun.z)));
    SetVec3(mesh.sunColor, sun ? sun->color.rgb() * sun->intensity : Vec3(0));
    SetVec3(mesh.ambient, state.ambient.rgb() * state.ambientIntensity);
    if (shadows) {
      glUniform1i(mesh.shadowMap, 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, sampledMap->texture());
      SetMatrix(mesh.shadowMatrix, shadows->textureMatrix);
      glUniform1f(mesh.shadowOffset, shadows->texelWorldSize * 1.5f);
    }
    const Fog& fog = state.fog;
    SetVec3(mesh.fogColor, fog.color.rgb());
    const float span = std::max(fog.end - fog.start, 1e-3f);
    glUniform3f(mesh.fog, fog.start, 1.f / span, fog.enabled ? 1.f : 0.f);
  }

  void DrawSky(const RenderState& state, const Mat4& viewProjection, const Vec3& eye) {
    const SkyMaterial fallback;
    const SkyMaterial& s = state.sky ? *state.sky : fallback;
    skyProgram.Use();
    SetMatrix(sky.inverseViewProjection, glm::inverse(viewProjection));
    SetVec3(sky.eye, eye);
    SetVec3(sky.top, s.top.rgb());
    SetVec3(sky.horizon, s.horizon.rgb());
    SetVec3(sky.bottom, s.bottom.rgb());
    glUniform1f(sky.exponent, s.exponent);
    glBindVertexArray(emptyVertexArray);
    glDepthFunc(GL_LEQUAL);  // only where no geometry was drawn
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
  }

  // What Prepare worked out for the frame that Draw submits.
  struct Frame {
    const RenderState* state = nullptr;
    int screenWidth = 0, screenHeight = 0;
    int width = 0, height = 0;  // of the scene target, at the render scale
    bool hasCamera = false;
    Mat4 viewProjection{1};
    Vec3 eye{0}, viewDirection{0, 0, 1};
    const Light* sun = nullptr;
    bool shadowsOn = false;
    ShadowFrame shadows;
  } next;

  void Prepare(const RenderState& state, const Display& display, int screenWidth,
               int screenHeight) {
    Frame& f = next;
    f = Frame{};
    f.state = &state;
    f.screenWidth = screenWidth;
    f.screenHeight = screenHeight;
    const float scale = std::clamp(state.renderScale, 0.5f, 1.f);
    f.width = std::max(1, int(std::lround(float(screenWidth) * scale)));
    f.height = std::max(1, int(std::lround(float(screenHeight) * scale)));
    const Camera* camera = state.camera.get();
    f.hasCamera = camera != nullptr;
    if (!camera) return;
    // The display's shape, so the picture matches ScreenPointToRay.
    const float aspect = float(std::max(display.width, 1)) / float(std::max(display.height, 1));
    f.viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    f.eye = camera->object().position();
    f.viewDirection = camera->object().forward();
    f.sun = state.sun.get();
    if (f.sun && !f.sun->isActiveAndEnabled()) f.sun = nullptr;

    f.shadowsOn = f.sun && f.sun->shadows && f.sun->direction().y < -0.01f;
    if (f.shadowsOn) {
      const ShadowRegion region = FitShadowRegion(*camera, display, state.shadowDistance);
      f.shadows = FitShadowFrame(region.focus, f.sun->direction(), region.radius, kShadowMapSize);
    }
    collector.Collect(state, f.viewProjection, f.eye,
                      f.shadowsOn ? &f.shadows.viewProjection : nullptr, casterMotion,
                      {settled, moving, opaque, transparent});
  }

  void DrawFrame() {
    const Frame& f = next;
    const RenderState& state = *f.state;
    const Color clear = state.sky ? state.sky->horizon : SkyMaterial().horizon;
    trianglesSinceFlush = kTrianglesPerFlush * 3 / 4;
    samples = state.antialiasing ? state.msaaSamples : 0;
    if (f.hasCamera && f.shadowsOn) UpdateShadowMap(f.shadows);
    target.Begin(f.width, f.height, samples);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (f.hasCamera) DrawScene(f);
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
    if (++frame % kSweepEveryFrames == 0) meshes.Sweep();
  }

  void DrawScene(const Frame& f) {
    const RenderState& state = *f.state;
    const auto first = UploadInstances<2>({&opaque, &transparent});

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const MeshProgram& meshProgram = f.shadowsOn ? shadowedMeshes : plainMeshes;
    UseMeshProgram(meshProgram, state, f.viewProjection, f.viewDirection, f.sun,
                   f.shadowsOn ? &f.shadows : nullptr);
    Draw(opaque, first[0], &meshProgram.uniforms);

    DrawSky(state, f.viewProjection, f.eye);

    if (!transparent.batches.empty()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      meshProgram.program.Use();
      Draw(transparent, first[1], &meshProgram.uniforms);
      glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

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
