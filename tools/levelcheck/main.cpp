// levelcheck: proves the shipped levels of every mode playable.
//
//   levelcheck                      every level of every mode
//   levelcheck racing               every racing level
//   levelcheck RacingLevels/Level_3 one level
//   levelcheck --campaign           what the shipped campaign asks of every mode
//   levelcheck pinpull --sheet F.png  also draw every chosen pull-the-pin level at its start
//   levelcheck balloon --sheet F.png  also draw every room of every chosen balloon level
//   options: --data-root DIR (content folder), --no-replay (structure only), -v (notes),
//            --search (pull-the-pin: try every order of the pins; the counts show with -v),
//            --shots DIR (pull-the-pin, balloon: pictures of every replay as it goes)
//
// Prints one line per level ("ok" or "FAIL" with the reasons) and exits 1 when any fails.
//
// Adding a mode: write <Mode>Check.cpp defining a ModeCheck (LevelCheck.h): its name on the
// command line, its eModeGame value, the resource prefix of its levels and a checkLevel
// function that adds errors (and notes) to the Report for one level template, and optionally a
// checkCampaign function for --campaign (the shipped levelConfig.Lv, Campaign). List it in
// Modes() below. Use HeadlessGame to replay recorded plays through the real game: it starts
// like `tumbletown --headless --level M-N` on a fresh in-memory progress store, and Play()
// feeds an input script (the "solution" and "losingPlay" root fields of a level template, in
// the --script grammar, times from when it is called).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BalloonCheck.h"
#include "EscapeCheck.h"
#include "LevelCheck.h"
#include "PinPullCheck.h"
#include "RacingCheck.h"

namespace levelcheck {
const std::vector<ModeCheck>& Modes() {
  static const std::vector<ModeCheck> modes = {RacingCheck(), PinPullCheck(), EscapeCheck(),
                                               BalloonCheck()};
  return modes;
}
}  // namespace levelcheck

namespace {

int Usage(const char* argv0) {
  std::fprintf(stderr,
               "usage: %s [--data-root DIR] [--no-replay] [--search] [--sheet FILE.png] [-v]\n"
               "          [--campaign | MODE | LEVEL_RESOURCE ...]\n"
               "modes:",
               argv0);
  for (const auto& m : levelcheck::Modes()) std::fprintf(stderr, " %s", m.name);
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  levelcheck::Options options;
  bool verbose = false;
  bool campaign = false;
  std::string sheet;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-root" && i + 1 < argc)
      options.dataRoot = argv[++i];
    else if (a == "--no-replay")
      options.replays = false;
    else if (a == "--search")
      options.search = true;
    else if (a == "--shots" && i + 1 < argc)
      options.shots = argv[++i];
    else if (a == "--sheet" && i + 1 < argc)
      sheet = argv[++i];
    else if (a == "--campaign")
      campaign = true;
    else if (a == "-v")
      verbose = true;
    else if (a == "-h" || a == "--help" || a.rfind("-", 0) == 0)
      return Usage(argv[0]);
    else
      wanted.push_back(a);
  }

  if (campaign) {
    levelcheck::Campaign c;
    std::string error;
    if (!c.Load(options, error)) {
      std::fprintf(stderr, "levelcheck: %s\n", error.c_str());
      return 1;
    }
    int failed = 0;
    for (const auto& mode : levelcheck::Modes()) {
      if (!mode.checkCampaign) continue;
      levelcheck::Report report;
      mode.checkCampaign(c, options, report);
      std::printf("%s campaign for %s\n", report.ok() ? "ok  " : "FAIL", mode.name);
      for (const auto& e : report.errors) std::printf("     %s\n", e.c_str());
      if (verbose)
        for (const auto& n : report.notes) std::printf("     . %s\n", n.c_str());
      failed += report.ok() ? 0 : 1;
    }
    return failed ? 1 : 0;
  }

  // (mode, level resource) pairs to check.
  std::vector<std::pair<const levelcheck::ModeCheck*, std::string>> todo;
  for (const auto& mode : levelcheck::Modes()) {
    bool all = wanted.empty();
    for (const auto& w : wanted) all = all || w == mode.name;
    if (all)
      for (auto& level : levelcheck::ShippedLevels(mode, options)) todo.push_back({&mode, level});
    for (const auto& w : wanted)
      if (w.rfind(mode.folder, 0) == 0) todo.push_back({&mode, w});
  }
  if (todo.empty()) {
    std::fprintf(stderr, "levelcheck: nothing to check\n");
    return Usage(argv[0]);
  }

  if (!sheet.empty()) {
    // One sheet per mode that draws them; with several modes chosen, each file is named
    // after its mode ("sheet-balloon.png").
    std::vector<const levelcheck::ModeCheck*> drawn;
    for (const auto& [mode, level] : todo)
      if (mode->writeSheet && std::find(drawn.begin(), drawn.end(), mode) == drawn.end())
        drawn.push_back(mode);
    for (const auto* mode : drawn) {
      std::vector<std::string> levels;
      for (const auto& [m, level] : todo)
        if (m == mode) levels.push_back(level);
      std::string file = sheet;
      if (drawn.size() > 1) {
        auto dot = file.rfind('.');
        file.insert(dot == std::string::npos ? file.size() : dot, std::string("-") + mode->name);
      }
      std::string error;
      if (!mode->writeSheet(options, levels, file, error)) {
        std::fprintf(stderr, "levelcheck: --sheet: %s\n", error.c_str());
        return 1;
      }
      std::printf("wrote %s (%zu levels)\n", file.c_str(), levels.size());
    }
  }

  int failed = 0;
  for (const auto& [mode, level] : todo) {
    levelcheck::Report report;
    mode->checkLevel(level, options, report);
    std::printf("%s %s\n", report.ok() ? "ok  " : "FAIL", level.c_str());
    for (const auto& e : report.errors) std::printf("     %s\n", e.c_str());
    if (verbose)
      for (const auto& n : report.notes) std::printf("     . %s\n", n.c_str());
    failed += report.ok() ? 0 : 1;
  }
  std::printf("%zu checked, %d failed\n", todo.size(), failed);
  return failed ? 1 : 0;
}
