// Writes per second of the settings store: each iteration is one SetInt committed at once
// (the way every progress setter of the game writes), into a WAL database in a temp folder.
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/SettingsStore.h"

namespace {

// The random suffix gives each call its own folder, so repeated or parallel runs are very unlikely
// to open a database left by another.
std::filesystem::path BenchFolder() {
  auto dir = std::filesystem::temp_directory_path() /
             ("tumbletown-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_SingleKeyCommit(benchmark::State& state) {
  auto dir = BenchFolder();
  {
    // This inner scope destroys the store and then the database handle before the folder is
    // removed below.
    std::string error;
    auto db = engine::SqliteDatabase::Open(dir / "settings.db", &error);
    engine::SettingsStore store(*db);
    int i = 0;
    // The counter makes every write carry a new value, so no commit repeats the one stored before
    // it.
    for (auto _ : state) store.SetInt("Coin", i++);
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SingleKeyCommit)->Unit(benchmark::kMicrosecond);

// Spreads the commits over 64 keys instead of rewriting a single one.
void BM_ManyKeysCommit(benchmark::State& state) {
  auto dir = BenchFolder();
  {
    std::string error;
    auto db = engine::SqliteDatabase::Open(dir / "settings.db", &error);
    engine::SettingsStore store(*db);
    std::vector<std::string> keys;
    for (int k = 0; k < 64; ++k) keys.push_back("Key" + std::to_string(k));
    int i = 0;
    for (auto _ : state) {
      // Keys are taken in turn: iteration 70 writes 70 to Key6, replacing the 6 from the first
      // round.
      store.SetInt(keys[i % keys.size()], i);
      ++i;
    }
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ManyKeysCommit)->Unit(benchmark::kMicrosecond);

void BM_Read(benchmark::State& state) {
  auto dir = BenchFolder();
  {
    std::string error;
    auto db = engine::SqliteDatabase::Open(dir / "settings.db", &error);
    engine::SettingsStore store(*db);
    // Written before timing starts, so the loop looks up a key that exists.
    store.SetInt("LevelPlay", 12);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelPlay", 1));
    state.SetItemsProcessed(state.iterations());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
