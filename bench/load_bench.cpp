// Level loads against the JSON parse of what they read: the first load of a shipped
// pull-the-pin level in a fresh world (templates read, merged, checked and built), a repeated
// load of it (the templates cached), and the parse alone of the files each reads. The load
// costs should stay a small multiple of the parse: the loader takes the parsed files apart
// instead of copying them, and skeleton data is parsed once per process.
//
// Ratios for the note: FirstLevelLoad / ParseFilesOfFirstLoad and RepeatedLevelLoad /
// ParseOwnFile, per level.
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "PinPullBenchWorld.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"

namespace {

std::string LevelPath(int level) { return "PinPullLevels/Level_" + std::to_string(level); }

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The texts of the files a first load of the level reads (the skeletons' included when the
// process has not read them yet).
std::vector<std::string> FilesOfFirstLoad(int level) {
  auto world = PinPullServicesWorld();
  world->Instantiate(LevelPath(level));
  std::vector<std::string> texts;
  for (const std::string& f : world->resources().filesRead())
    texts.push_back(ReadFile(world->resources().root() / f));
  return texts;
}

// The files the first load in the process read (skeletons included), for its parse figure.
std::vector<std::string>& ColdFiles() {
  static std::vector<std::string> texts;
  return texts;
}

// Runs first in the process: the one load that parses the skeletons too.
void BM_FirstLevelLoadInAFreshProcess(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = PinPullServicesWorld();
    state.ResumeTiming();
    benchmark::DoNotOptimize(world->Instantiate(LevelPath(1)));
    state.PauseTiming();
    state.counters["files"] = static_cast<double>(world->resources().filesRead().size());
    for (const std::string& f : world->resources().filesRead())
      ColdFiles().push_back(ReadFile(world->resources().root() / f));
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLevelLoadInAFreshProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ParseFilesOfTheFirstLoadInAProcess(benchmark::State& state) {
  size_t bytes = 0;
  for (auto& t : ColdFiles()) bytes += t.size();
  for (auto _ : state)
    for (const std::string& t : ColdFiles())
      benchmark::DoNotOptimize(engine::ParseJson(t, "bench"));
  state.counters["files"] = static_cast<double>(ColdFiles().size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ParseFilesOfTheFirstLoadInAProcess)->Unit(benchmark::kMillisecond);

void BM_FirstLevelLoad(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = PinPullServicesWorld();
    state.ResumeTiming();
    benchmark::DoNotOptimize(world->Instantiate(LevelPath(level)));
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLevelLoad)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_ParseFilesOfFirstLoad(benchmark::State& state) {
  auto texts = FilesOfFirstLoad(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto& t : texts) bytes += t.size();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(engine::ParseJson(t, "bench"));
  state.counters["files"] = static_cast<double>(texts.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ParseFilesOfFirstLoad)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_RepeatedLevelLoad(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  auto world = PinPullServicesWorld();
  if (auto* first = world->Instantiate(LevelPath(level))) first->Destroy();
  world->StepHeadless();
  for (auto _ : state) {
    engine::GameObject* go = world->Instantiate(LevelPath(level));
    benchmark::DoNotOptimize(go);
    state.PauseTiming();
    if (go) go->Destroy();
    world->StepHeadless();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RepeatedLevelLoad)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_ParseOwnFile(benchmark::State& state) {
  auto world = PinPullServicesWorld();
  std::string text =
      ReadFile(world->resources().root() / (LevelPath(static_cast<int>(state.range(0))) + ".json"));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text, "bench"));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseOwnFile)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
