// The frame budget of the real game, headless: the app's own services and scenes, one frame
// at a time on the virtual clock. For each run the table at the end gives mean, 99th
// percentile and worst frame time, heap allocations per frame (main thread) and the share of
// game logic against the physics simulation (logic = the frame minus the simulation; nothing
// is drawn headless).
//
//   start-up   the first 20 s from launch: start-up scene, menu music, the first level scene
//   level N    pull-the-pin level N: 5 s waiting for input, then each pin pulled in turn with
//              1.5 s to slide and settle; "steady" frames are those of a level still in play
//              (not won or lost, before and after the frame) other than the frame of a pull
//
// Run pinned to one core (taskset -c N) in a release build; the numbers are wall clock.
// TT_TRACE_ALLOCATIONS=1 prints a stack trace of every allocation in a steady frame (stderr).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "modes/pinpull/StickBarrier.h"

namespace {

using Clock = std::chrono::steady_clock;

void PrintStack(std::size_t size) {
  void* frames[24];
  int n = backtrace(frames, 24);
  std::fprintf(stderr, "-- allocation of %zu bytes\n", size);
  backtrace_symbols_fd(frames, n, 2);
}
const bool kTrace = std::getenv("TT_TRACE_ALLOCATIONS") != nullptr;

struct Frame {
  double ms = 0;
  double simulationMs = 0;
  uint64_t allocations = 0;
  bool steady = false;
};

struct Summary {
  double meanMs = 0, p99Ms = 0, maxMs = 0;
  double allocsPerSteadyFrame = 0;
  uint64_t maxSteadyAllocs = 0;
  int steadyFramesAllocating = 0, steadyFrames = 0, frames = 0;
  double logicOverPhysics = 0;
  int worstFrame = 0;
  int framesOver4ms = 0;  // the hitch budget: a phone is four to six times slower
};
std::map<std::string, Summary> gResults;

Summary Summarise(const std::vector<Frame>& frames) {
  Summary s;
  s.frames = int(frames.size());
  if (frames.empty()) return s;
  std::vector<double> ms;
  double total = 0, simulation = 0;
  uint64_t steadyAllocs = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    ms.push_back(f.ms);
    total += f.ms;
    simulation += f.simulationMs;
    if (f.ms > s.maxMs) s.maxMs = f.ms, s.worstFrame = int(i);
    if (f.ms > 4) ++s.framesOver4ms;
    if (!f.steady) continue;
    ++s.steadyFrames;
    steadyAllocs += f.allocations;
    s.maxSteadyAllocs = std::max(s.maxSteadyAllocs, f.allocations);
    if (f.allocations) ++s.steadyFramesAllocating;
  }
  std::sort(ms.begin(), ms.end());
  s.meanMs = total / double(frames.size());
  s.p99Ms = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
  s.allocsPerSteadyFrame = s.steadyFrames ? double(steadyAllocs) / s.steadyFrames : 0;
  s.logicOverPhysics = simulation > 0 ? (total - simulation) / simulation : 0;
  return s;
}

// The app with a fresh player folder, started and ready to step.
struct Game {
  std::filesystem::path folder;
  std::unique_ptr<app::Application> app;

  explicit Game(const std::string& level) {
    folder = std::filesystem::temp_directory_path() /
             ("tt_frame_bench_" + std::to_string(::getpid()) + "_" + level);
    std::filesystem::remove_all(folder);
    app::AppOptions o;
    o.headless = true;
    o.dataDir = folder.string();
    o.level = level;
    o.readAhead = true;  // as the game starts
    app = std::make_unique<app::Application>(o);
    if (app->Start() != 0) std::fprintf(stderr, "frame_bench: the game did not start\n");
  }
  ~Game() {
    app.reset();
    std::filesystem::remove_all(folder);
  }
  engine::World& world() { return app->world(); }

  Frame Step(bool steady) {
    auto* physics = world().Get<engine::PhysicsWorld>();
    double sim0 = physics ? physics->simulationSeconds() : 0;
    // A frame is steady only while the level plays on, before and after it.
    auto playing = [] {
      auto* game = game::pinpull::GamePinPullManager::Instance();
      return game && game->CanCheck() && !game->IsInvoking("DelayShowWin");
    };
    steady = steady && playing();
    if (steady && kTrace) testing_support::SetAllocationHook(PrintStack);
    uint64_t a0 = testing_support::AllocationsOnThisThread();
    auto t0 = Clock::now();
    world().StepHeadless();
    auto t1 = Clock::now();
    testing_support::SetAllocationHook(nullptr);
    steady = steady && playing();
    Frame f;
    f.allocations = testing_support::AllocationsOnThisThread() - a0;
    f.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    physics = world().Get<engine::PhysicsWorld>();
    f.simulationMs = physics ? (physics->simulationSeconds() - sim0) * 1000 : 0;
    f.steady = steady;
    return f;
  }
};

void BM_StartupFirst20s(benchmark::State& state) {
  std::vector<Frame> frames;
  for (auto _ : state) {
    frames.clear();
    Game game("");
    for (int i = 0; i < 20 * 60; ++i) frames.push_back(game.Step(false));
  }
  Summary s = Summarise(frames);
  gResults["start-up 20 s"] = s;
  state.counters["max_ms"] = s.maxMs;
  state.counters["worst_frame"] = s.worstFrame;
}
BENCHMARK(BM_StartupFirst20s)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Level(benchmark::State& state) {
  int level = int(state.range(0));
  std::vector<Frame> frames;
  for (auto _ : state) {
    state.PauseTiming();
    frames.clear();
    Game game("3-" + std::to_string(level));
    // Into the level scene, then past its intro.
    for (int i = 0; i < 20 * 60 && game.world().scenes().activeSceneIndex() != 3; ++i)
      game.world().StepHeadless();
    game.world().RunFor(3.0);
    state.ResumeTiming();
    for (int i = 0; i < 5 * 60; ++i) frames.push_back(game.Step(true));
    auto pins = game.world().FindObjectsOfType<game::pinpull::StickBarrier>();
    std::vector<engine::Ref<game::pinpull::StickBarrier>> refs(pins.begin(), pins.end());
    for (auto& ref : refs) {
      if (auto* pin = ref.Get()) pin->MoveActivated();  // what releasing a touch on it does
      frames.push_back(game.Step(false));
      for (int i = 0; i < 90; ++i) frames.push_back(game.Step(true));
    }
  }
  Summary s = Summarise(frames);
  gResults["level " + std::to_string(level)] = s;
  state.counters["allocs_per_steady_frame"] = s.allocsPerSteadyFrame;
  state.counters["logic_over_physics"] = s.logicOverPhysics;
  state.counters["max_ms"] = s.maxMs;
}
BENCHMARK(BM_Level)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-14s %7s %9s %8s %8s %7s %6s %12s %12s %10s %8s\n", "run", "frames", "mean ms",
              "p99 ms", "max ms", "worst", ">4 ms", "alloc/steady", "max/steady", "allocating",
              "logic/phys");
  for (auto& [name, s] : gResults)
    std::printf("%-14s %7d %9.3f %8.3f %8.3f %7d %6d %12.2f %12llu %5d/%-5d %8.2f\n", name.c_str(),
                s.frames, s.meanMs, s.p99Ms, s.maxMs, s.worstFrame, s.framesOver4ms,
                s.allocsPerSteadyFrame, static_cast<unsigned long long>(s.maxSteadyAllocs),
                s.steadyFramesAllocating, s.steadyFrames, s.logicOverPhysics);
  return 0;
}
