// Instanced batches in pieces the rasteriser starts on early, with the mesh programs' lighting,
// shadows and fog, and the sky behind them.
#include "engine/window/gl_scene_drawer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_state.h"
#include "engine/window/gl_flush_pacer.h"
#include "engine/window/gl_mesh_cache.h"
#include "engine/window/gl_program.h"
#include "engine/window/gl_shaders.h"

namespace engine {

namespace {

constexpr long kSweepEveryFrames = 300;  // how often GPU copies of dropped meshes are freed
// Mesa's software rasteriser shades and bins triangles on the calling thread and rasterises
// them on its worker threads only once they are flushed: flushing every so many submitted
// triangles lets the two overlap instead of taking turns. A frame's first flush comes after a
// quarter of that, so the workers start early.
constexpr std::size_t kTrianglesPerFlush = 8192;
// How many flushed pieces may wait for the rasteriser: each holds its binned triangles in
// memory (about 4 MB), so a large view ran the process's memory up by a hundred MB and more
// while the game thread raced ahead of the workers. The workers draw a piece faster than it
// is binned, so one waiting keeps them busy.
constexpr std::size_t kFlushesInFlight = 1;

void SetMatrix(GLint location, const Mat4& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}
void SetVec3(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }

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

struct GlSceneDrawer::Impl {
  // Separate variants because a software rasteriser pays for shadow lookups even behind a
  // branch that skips them.
  MeshProgram shadowedMeshes{"shadowed mesh", "#define SHADOWS\n"};
  MeshProgram plainMeshes{"mesh", ""};
  GlProgram shadowProgram{"shadow", shaders::kShadowVertex, shaders::kShadowFragment};
  GlProgram skyProgram{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
  SkyUniforms sky{skyProgram};
  GLint shadowViewProjection = shadowProgram.Uniform("uViewProjection");

  GlMeshCache meshes;
  GLuint instanceBuffer = 0;
  std::vector<GlInstance> staging;  // the instances of a frame's lists, kept to reuse storage
  std::size_t trianglesSinceFlush = 0;
  GlFlushPacer flushes{kFlushesInFlight};
  GLuint emptyVertexArray = 0;  // core profile draws need a vertex array, even without inputs
  long frame = 0;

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

  // Uses a mesh program variant and sets what stays the same for all batches of the frame.
  void UseMeshProgram(const MeshProgram& variant, const SceneView& view) {
    const MeshUniforms& mesh = variant.uniforms;
    const RenderState& state = *view.state;
    variant.program.Use();
    SetMatrix(mesh.viewProjection, view.viewProjection);
    const Vec3& toSun = view.toSun;
    SetVec3(mesh.toSun, toSun);
    // The highlight treats the viewer as distant: one halfway vector for the whole frame.
    const Vec3 halfway = toSun - view.viewDirection;
    SetVec3(mesh.halfway, glm::length(halfway) > 1e-4f ? glm::normalize(halfway) : toSun);
    SetVec3(mesh.fill, glm::normalize(Vec3(-toSun.x, 0.5f, -toSun.z)));
    SetVec3(mesh.sunColor, view.sunLight);
    SetVec3(mesh.ambient, state.ambient.rgb() * state.ambientIntensity);
    if (view.shadowsOn) {
      glUniform1i(mesh.shadowMap, 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, view.shadowTexture);
      SetMatrix(mesh.shadowMatrix, view.shadows.textureMatrix);
      glUniform1f(mesh.shadowOffset, view.shadows.texelWorldSize * 1.5f);
    }
    const Fog& fog = state.fog;
    SetVec3(mesh.fogColor, fog.color.rgb());
    const float span = std::max(fog.end - fog.start, 1e-3f);
    glUniform3f(mesh.fog, fog.start, 1.f / span, fog.enabled ? 1.f : 0.f);
  }

  void DrawSky(const SceneView& view) {
    const SkyMaterial fallback;
    const SkyMaterial& s = view.state->sky ? *view.state->sky : fallback;
    skyProgram.Use();
    SetMatrix(sky.inverseViewProjection, glm::inverse(view.viewProjection));
    SetVec3(sky.eye, view.eye);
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

  void DrawScene(const SceneView& view, const DrawList& opaque, const DrawList& transparent) {
    const auto first = UploadInstances<2>({&opaque, &transparent});

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const MeshProgram& meshProgram = view.shadowsOn ? shadowedMeshes : plainMeshes;
    UseMeshProgram(meshProgram, view);
    Draw(opaque, first[0], &meshProgram.uniforms);

    DrawSky(view);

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

GlSceneDrawer::GlSceneDrawer() : impl_(std::make_unique<Impl>()) {}

GlSceneDrawer::~GlSceneDrawer() = default;

void GlSceneDrawer::DrawCasters(const DrawList& casters, const ShadowFrame& frame) {
  impl_->DrawCasters(casters, frame);
}

void GlSceneDrawer::DrawScene(const SceneView& view, const DrawList& opaque,
                              const DrawList& transparent) {
  impl_->DrawScene(view, opaque, transparent);
}

void GlSceneDrawer::BeginFrame() { impl_->trianglesSinceFlush = kTrianglesPerFlush * 3 / 4; }

void GlSceneDrawer::EndFrame() {
  if (++impl_->frame % kSweepEveryFrames == 0) impl_->meshes.Sweep();
}

}  // namespace engine
