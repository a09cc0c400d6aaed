// Analytics back ends: events per second into the JSON-lines file (each line flushed) and into
// the batching collector's queue, so the cost of an event on the main thread is known.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/platform/HttpAnalyticsCollector.h"
#include "engine/platform/JsonLinesAnalytics.h"

namespace {

engine::AnalyticsEvent SampleEvent() {
  engine::AnalyticsEvent e;
  e.name = "race_com_12";
  e.params = {{"coin_earn", int64_t{40}}, {"screenID", std::string("WinPopup")}};
  e.wallTime = engine::UtcTimestamp();
  e.runSeconds = 12.5;
  return e;
}

void BM_JsonLinesFile(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "tt_analytics_bench";
  std::filesystem::create_directories(dir);
  auto file = dir / "analytics.jsonl";
  std::filesystem::remove(file);
  engine::JsonLinesAnalytics backend(file);
  auto event = SampleEvent();
  for (auto _ : state) benchmark::DoNotOptimize(backend.Send(event));
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JsonLinesFile);

void BM_CollectorQueue(benchmark::State& state) {
  engine::HttpCollectorOptions o;
  o.url = "http://127.0.0.1:9/collect";  // nothing listens: events stay queued, up to the cap
  o.batchSize = 1u << 30;
  o.intervalSeconds = 3600;
  engine::HttpAnalyticsCollector backend(o);
  auto event = SampleEvent();
  for (auto _ : state) benchmark::DoNotOptimize(backend.Send(event));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CollectorQueue);

}  // namespace

BENCHMARK_MAIN();
