// Wall time of playing every shipped pull-the-pin level by its recorded solution, headless,
// one after another on one thread, through the level checker's harness (the real start-up,
// loader and input path): what CI pays to prove the levels, and the budget a player's device
// never sees. Run on one core: taskset -c N build/release/bench/pinpull_levels_bench
#include <string>

#include <benchmark/benchmark.h>

#include "LevelCheck.h"
#include "PinPullCheck.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

struct Recorded {
  int level;
  std::string solution;
};

std::vector<Recorded> Solutions() {
  levelcheck::Options options;
  std::vector<Recorded> out;
  engine::World probe;
  for (const auto& path : levelcheck::ShippedLevels(levelcheck::PinPullCheck(), options)) {
    auto json = probe.resources().ReadJson(path);
    int n = std::stoi(path.substr(path.rfind('_') + 1));
    if (json) out.push_back({n, json.value().value("solution", "")});
  }
  return out;
}

void BM_EveryLevelBySolution(benchmark::State& state) {
  auto levels = Solutions();
  int won = 0;
  for (auto _ : state) {
    won = 0;
    for (const auto& l : levels)
      won += levelcheck::PlayPinPull(levelcheck::Options{}, l.level, l.solution).won ? 1 : 0;
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["won"] = won;
}
BENCHMARK(BM_EveryLevelBySolution)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
