// Gathering one frame's draw lists of the full city, headless, from the play view and from the
// whole map: the shadow casters (settled and moving, with their motion noted), the opaque and
// the transparent lists, as the window renderer gathers them each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/bench_city.h"
#include "engine/render/camera.h"
#include "engine/render/caster_motion.h"
#include "engine/render/light.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "input/command_script.h"
#include "scenes/full_city.h"

namespace {

// The light's view of a square of the given radius around focus: near enough the window's
// shadow frame to cull the same share of the casters.
engine::Mat4 ShadowViewProjection(const engine::Vec3& focus, const engine::Vec3& toLight,
                                  float radius) {
  const engine::Vec3 up =
      std::abs(toLight.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
  const float depth = 4 * radius;
  const engine::Mat4 view = glm::lookAtLH(focus + toLight * depth * 0.5f, focus, up);
  return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, depth) * view;
}

// range(0): the camera distance of the view, 30 (the play view) or 84 (the whole map).
void BM_CollectFrameDrawLists(benchmark::State& state) {
  const game::Player city = game::FullCity(bench::kNow);
  game::CitySceneOptions options;
  std::string error;
  const std::string camera = "camera 16 16 " + std::to_string(state.range(0));
  options.script = *game::ParseCommandScript(camera, error);
  bench::BenchCity b("pomerin-bench-draw-lists", &city, &options);
  b.Frames(10);
  engine::RenderState& render = b.e->render();
  const engine::Camera* cam = render.camera.get();
  const engine::Light* sun = render.sun.get();
  if (!cam || !sun) {
    state.SkipWithError("no camera or sun");
    return;
  }
  const engine::Display& display = b.e->display();
  const float aspect = float(display.width) / float(display.height);
  engine::CasterMotion motion;
  engine::DrawListCollector collector;
  engine::DrawList settled, moving, opaque, transparent;
  for (auto _ : state) {
    state.PauseTiming();
    b.Frames(1);  // the traffic moves between frames
    const engine::Mat4 viewProjection = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
    const engine::Vec3 eye = cam->object().position();
    const engine::Vec3 focus = eye + cam->object().forward() * (eye.y / -cam->object().forward().y);
    const engine::Mat4 shadow = ShadowViewProjection(focus, -sun->direction(),
                                                     std::min(render.shadowDistance, 1.2f * eye.y));
    state.ResumeTiming();
    collector.Collect(render, viewProjection, eye, &shadow, motion,
                      {settled, moving, opaque, transparent});
    benchmark::DoNotOptimize(transparent.instances.data());
  }
  state.counters["renderers"] = double(render.renderers().size());
  state.counters["settled"] = double(settled.instances.size());
  state.counters["moving"] = double(moving.instances.size());
  state.counters["opaque"] = double(opaque.instances.size());
  state.counters["opaque_batches"] = double(opaque.batches.size());
  state.counters["transparent"] = double(transparent.instances.size());
}
BENCHMARK(BM_CollectFrameDrawLists)
    ->Arg(30)
    ->Arg(84)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
