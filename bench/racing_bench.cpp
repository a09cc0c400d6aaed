// Cost of a police chase headless: game seconds in the middle of each shipped race (road,
// obstacles and coins scrolling, the cars and their triggers), against one second of the
// pull-the-pin level 3 played in the same run, and the load of a racing level against the
// load of that pin-pull level. Both games run the whole app world (every service installed),
// started the way `tumbletown --headless --level M-N` starts.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "LevelCheck.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "modes/pinpull/LevelPinPullManager.h"
#include "modes/racing/LevelRacingManager.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Each iteration times this many game seconds from the same point (one second alone is about
// a millisecond, too short to time well); divide by it for the cost of one game second.
constexpr int kMeasuredSeconds = 10;

// A game at the moment its level is placed.
std::unique_ptr<levelcheck::HeadlessGame> Placed(int mode, int level) {
  auto game = std::make_unique<levelcheck::HeadlessGame>(levelcheck::Options{}, mode, level);
  game->RunUntil(15, [mode] {
    if (mode == 5) {
      auto* m = game::racing::LevelRacingManager::Instance();
      return m && m->levelSpawn;
    }
    auto* m = game::pinpull::LevelPinPullManager::Instance();
    return m && m->levelSpawn;
  });
  return game;
}

// A race four seconds in: the recorded solution is being played (the timed window then runs
// from the start's speed-up to the last rows).
std::unique_ptr<levelcheck::HeadlessGame> MidRace(int level) {
  auto game = Placed(5, level);
  engine::World& world = game->world();
  auto json = world.resources().ReadJson("RacingLevels/Level_" + std::to_string(level));
  std::string error;
  if (json) game->Play(json.value().value("solution", ""), "solution", error);
  game->Run(4);
  return game;
}

void BM_RaceSecond(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto game = MidRace(level);
    state.ResumeTiming();
    for (int f = 0; f < kFramesPerSecond * kMeasuredSeconds; ++f) game->world().StepHeadless();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RaceSecond)->DenseRange(1, 4)->Iterations(8)->Unit(benchmark::kMillisecond);

// Pull-the-pin level 3 from three seconds after it was placed (the hero has walked in).
void BM_PinPullSecond(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto game = Placed(3, 3);
    game->Run(3);
    state.ResumeTiming();
    for (int f = 0; f < kFramesPerSecond * kMeasuredSeconds; ++f) game->world().StepHeadless();
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PinPullSecond)->Iterations(8)->Unit(benchmark::kMillisecond);

// Reading, checking and building a level template from its file (the cache is cleared).
void BM_LevelLoad(benchmark::State& state, std::string path) {
  auto game = Placed(3, 1);
  engine::World& world = game->world();
  for (auto _ : state) {
    world.resources().ClearCache();
    auto placed = world.resources().Instantiate(path);
    state.PauseTiming();
    if (placed) placed.value()->Destroy();
    world.StepHeadless();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_LevelLoad, racing_1, std::string("RacingLevels/Level_1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoad, racing_4, std::string("RacingLevels/Level_4"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoad, pinpull_3, std::string("PinPullLevels/Level_3"))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
