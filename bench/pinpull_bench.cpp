// Cost of simulating pull-the-pin levels headless: one second of game time of a shipped level
// (physics, characters with their sight lines, skeletons, tweens), with the mode's managers.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "PinPullBenchWorld.h"

namespace {

void BM_LevelSecond(benchmark::State& state) {
  auto world = PinPullLevelWorld(static_cast<int>(state.range(0)));
  world->RunFor(3.0);  // past the first frames: the hero is walking in
  for (auto _ : state) world->RunFor(1.0);
  state.SetLabel("one second of game time per iteration");
}
BENCHMARK(BM_LevelSecond)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
  for (auto _ : state) {
    auto world = PinPullLevelWorld(3);
    benchmark::DoNotOptimize(world.get());
  }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
