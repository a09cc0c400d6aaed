// Wall time of the whole campaign run: a new player plays every campaign entry and every race
// by its recorded solution through the real game (start-up, popups, city visits, a loss every
// tenth entry, a relaunch every fifteen), headless, on one thread. Run on one core:
//   taskset -c N build/release/bench/campaign_run_bench
#include <benchmark/benchmark.h>

#include "CampaignRun.h"

namespace {

void BM_WholeCampaign(benchmark::State& state) {
  campaign_run::RunResult r;
  for (auto _ : state) r = campaign_run::Run(campaign_run::RunOptions{});
  state.counters["entries_won"] = r.entriesWon;
  state.counters["races_won"] = r.racesWon;
  state.counters["retries"] = r.retries;
  state.counters["launches"] = r.launches;
  state.counters["skipped"] = r.skipped;
  state.counters["errors"] = static_cast<double>(r.errors.size());
}
BENCHMARK(BM_WholeCampaign)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
