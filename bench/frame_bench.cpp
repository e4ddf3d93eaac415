// Frame cost of the headless loop: a town of static objects with colliders plus rigid bodies.
#include <benchmark/benchmark.h>

#include "bench/town.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using namespace engine;

void BM_HeadlessFrame(benchmark::State& state) {
  Engine e;
  BuildTown(e, int(state.range(0)), int(state.range(1)));
  for (int i = 0; i < 120; ++i) e.Step(1 / 60.f);  // let bodies settle, bodies get built
  auto* car = e.scene().FindByName("Car");
  for (auto _ : state) {
    if (car) car->GetComponent<RigidBody>()->AddForce({0, 0, 5});
    e.Step(1 / 60.f);
  }
  state.SetLabel(std::to_string(e.scene().objectCount()) + " objects");
}
BENCHMARK(BM_HeadlessFrame)->Args({5000, 200})->Unit(benchmark::kMillisecond);

}  // namespace

// Look-ahead rays as cars cast them, in a town where something moves every frame.
void BM_RaycastInTown(benchmark::State& state) {
  Engine e;
  BuildTown(e, 5000, 200);
  for (int i = 0; i < 120; ++i) e.Step(1 / 60.f);
  const int raysPerFrame = int(state.range(0));
  SceneObject* walker = e.scene().FindByName("Building");
  for (auto _ : state) {
    walker->Translate({0, 0, 0.001f});  // one move per frame, as walkers make
    for (int i = 0; i < raysPerFrame; ++i) {
      RaycastHit hit;
      benchmark::DoNotOptimize(e.physics().Raycast(
          {{float(i % 60) - 30, 1, -80}, {0, 0, 1}}, 2, kAllLayers, &hit));
    }
  }
  state.SetItemsProcessed(state.iterations() * raysPerFrame);
}
BENCHMARK(BM_RaycastInTown)->Arg(100)->Unit(benchmark::kMicrosecond);
