// Core costs: building a 2,000-object template against parsing the same JSON alone, and the
// frame loop over 2,000 components with a trivial Update.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "engine/core/Resources.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Spinner : public Component {
 public:
  float speed = 1;
  int hits = 0;
  Vec2 offset;
  void Update() override { ++hits; }
  // These names are the keys BenchData writes for each Spinner; hits is left out, so a template
  // does not set it.
  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Spinner::speed);
    b.Field("offset", &Spinner::offset);
  }
};

// data/Bench.json: a root with 1,999 children, each with a transform and one component.
struct BenchData {
  std::filesystem::path dir;
  std::string text;
  BenchData() {
    dir = std::filesystem::temp_directory_path() / "tumbletown-core-bench";
    std::filesystem::create_directories(dir);
    Json root = {{"name", "Root"}, {"children", Json::array()}};
    for (int i = 0; i < 1999; ++i)
      root["children"].push_back(
          {{"name", "Obj" + std::to_string(i)},
           {"position", {i * 0.1, i % 7}},
           {"rotation", i % 360},
           {"components", {{{"type", "Spinner"}, {"speed", i * 0.5}, {"offset", {1, 2}}}}}});
    text = root.dump();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // world reads it. The same text stays in memory for the parse-only benchmark.
    std::ofstream(dir / "Bench.json") << text;
  }
  ~BenchData() { std::filesystem::remove_all(dir); }
};

// Made on the first call, so a run that filters out the benchmarks using it writes no file. Being
// static, it lasts until the process ends, when its destructor removes the directory.
BenchData& Data() {
  static BenchData data;
  return data;
}

void BM_ParseJsonOnly(benchmark::State& state) {
  const std::string& text = Data().text;
  for (auto _ : state) {
    Json j = Json::parse(text);
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  World world{WorldOptions{Data().dir}};
  world.registry().Register<Spinner>("Spinner");
  // Loading once up front fills the resource cache, so the loop times building the objects and not
  // reading the file.
  if (!world.resources().Load("Bench")) state.SkipWithError("template did not load");
  for (auto _ : state) {
    GameObject* go = world.Instantiate("Bench");
    benchmark::DoNotOptimize(go);
    state.PauseTiming();
    // Teardown is untimed: the old tree is destroyed and a frame stepped so that objects of
    // earlier passes do not pile up.
    go->Destroy();
    world.StepHeadless();
    state.ResumeTiming();
  }
  state.counters["objects"] = 2000;
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

void BM_LoadAndInstantiateUncached(benchmark::State& state) {
  World world{WorldOptions{Data().dir}};
  world.registry().Register<Spinner>("Spinner");
  for (auto _ : state) {
    // Emptied on every timed pass, so this benchmark also pays for reading and parsing the file;
    // its gap to BM_InstantiateTemplate is the cost of loading.
    world.resources().ClearCache();
    GameObject* go = world.Instantiate("Bench");
    benchmark::DoNotOptimize(go);
    state.PauseTiming();
    go->Destroy();
    world.StepHeadless();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAndInstantiateUncached)->Unit(benchmark::kMillisecond);

void BM_ThousandFramesOf2000Updates(benchmark::State& state) {
  World world;
  world.registry().Register<Spinner>("Spinner");
  for (int i = 0; i < 2000; ++i) world.CreateGameObject("o").AddComponent<Spinner>();
  // One untimed frame keeps first-frame work out of the result. Each timed iteration then makes
  // 1,000 * 2,000 = 2 million Update calls.
  world.StepHeadless();
  for (auto _ : state)
    for (int f = 0; f < 1000; ++f) world.StepHeadless();
  state.counters["ms_per_frame"] = benchmark::Counter(
      1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandFramesOf2000Updates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
