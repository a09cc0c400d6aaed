// campaign_run: plays the shipped campaign from a fresh player folder through the real game
// and checks the progress after every level (see CampaignRun.h).
//
//   campaign_run                       the whole campaign
//   campaign_run --entries 20          stop after 20 entries
//   campaign_run --sheet docs/campaign.png   only draw every entry at its start (no run)
//   options: --data-root DIR, --folder DIR (a player folder to keep), --restart-every N,
//            --loss-every N, -q (only errors and the summary)
//
// Exits 1 when any check fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CampaignRun.h"

int main(int argc, char** argv) {
  campaign_run::RunOptions o;
  bool quiet = false;
  std::string sheet;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--data-root" && more)
      o.check.dataRoot = argv[++i];
    else if (a == "--folder" && more)
      o.folder = argv[++i];
    else if (a == "--entries" && more)
      o.entries = std::atoi(argv[++i]);
    else if (a == "--restart-every" && more)
      o.restartEvery = std::atoi(argv[++i]);
    else if (a == "--loss-every" && more)
      o.lossEvery = std::atoi(argv[++i]);
    else if (a == "--sheet" && more)
      sheet = argv[++i];
    else if (a == "-q")
      quiet = true;
    else {
      std::fprintf(stderr,
                   "usage: %s [--entries N] [--sheet FILE.png] [--data-root DIR] [--folder DIR]\n"
                   "          [--restart-every N] [--loss-every N] [-q]\n",
                   argv[0]);
      return 2;
    }
  }
  if (!sheet.empty()) {
    std::string error = campaign_run::WriteSheet(o.check, sheet);
    if (!error.empty())
      std::fprintf(stderr, "campaign_run: --sheet: %s\n", error.c_str());
    else
      std::printf("wrote %s\n", sheet.c_str());
    return error.empty() ? 0 : 1;
  }
  o.log = [quiet](const std::string& line) {
    if (!quiet || line.starts_with("ERROR")) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  auto start = std::chrono::steady_clock::now();
  campaign_run::RunResult r = campaign_run::Run(o);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%s campaign run: %d entries and %d races won, %d retries, %d launches, %d city "
      "visits, %.1f s\n",
      r.ok() ? "ok  " : "FAIL", r.entriesWon, r.racesWon, r.retries, r.launches, r.areaVisits,
      seconds);
  if (!r.endState.empty()) std::printf("end: %s\n", r.endState.c_str());
  for (const auto& e : r.errors) std::printf("FAIL %s\n", e.c_str());
  return r.ok() ? 0 : 1;
}
