// monkey: random input on every shipped level and screen, headless, until a time budget is
// spent; stops at the first run that ends stuck (or, under a sanitizer, at the first report).
//
//   monkey [--minutes M] [--seconds-per-run S] [--seed N] [--only TEXT] [--save DIR]
//
// Every run prints its target and seed; a failed run's input script is written to DIR (default
// the current folder) to be replayed: tumbletown --headless --level M-N --script FILE.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Monkey.h"
#include "engine/core/Debug.h"
#include "engine/core/Numbers.h"

int main(int argc, char** argv) {
  double minutes = 1, perRun = 20;
  uint64_t seed = 1;
  std::string only, save = ".";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--minutes")
      minutes = engine::ParseDouble(next()).value_or(-1);
    else if (a == "--seconds-per-run")
      perRun = engine::ParseDouble(next()).value_or(-1);
    else if (a == "--seed")
      seed = engine::ParseInt<uint64_t>(next()).value_or(0);
    else if (a == "--only")
      only = next();
    else if (a == "--save")
      save = next();
    else {
      std::fprintf(stderr,
                   "usage: monkey [--minutes M] [--seconds-per-run S] [--seed N] [--only TEXT] "
                   "[--save DIR]\n");
      return 2;
    }
  }
  if (minutes < 0 || perRun < 4) {
    std::fprintf(stderr, "monkey: --minutes must be a number ≥ 0, --seconds-per-run ≥ 4\n");
    return 2;
  }
  engine::Debug::SetEchoToStderr(false);
  auto targets = monkey::ShippedTargets();
  std::vector<monkey::Target> chosen;
  for (auto& t : targets)
    if (only.empty() || t.name.find(only) != std::string::npos) chosen.push_back(t);
  if (chosen.empty()) {
    std::fprintf(stderr, "monkey: no level or screen matches \"%s\"\n", only.c_str());
    return 2;
  }
  using clock = std::chrono::steady_clock;
  auto start = clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
  int runs = 0;
  int64_t frames = 0;
  // Every target at least once, then round after round until the time is spent.
  for (size_t i = 0; i < chosen.size() || elapsed() < minutes * 60; ++i, ++seed) {
    const monkey::Target& t = chosen[i % chosen.size()];
    monkey::Outcome o = monkey::Play(t, seed, perRun);
    ++runs;
    frames += o.frames;
    std::printf("%s seed %llu: %s\n", t.name.c_str(), static_cast<unsigned long long>(seed),
                o.ok ? "ok" : o.problem.c_str());
    std::fflush(stdout);
    if (!o.ok) {
      std::string file = save + "/monkey-seed-" + std::to_string(seed) + ".txt";
      std::ofstream(file) << o.script;
      std::printf("monkey: the input is in %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("monkey: %d runs over %zu levels and screens, %lld frames, %.0f s, nothing stuck\n",
              runs, chosen.size(), static_cast<long long>(frames), elapsed());
  return 0;
}
