/*
 * Turns the argument list into an AppOptions in one left-to-right pass and holds the usage text.
 * An option that takes a value pulls the next argument itself and moves the loop index past it.
 * Number text goes through two small wrappers over the engine's parsers, and range checks sit
 * beside each option. The first bad argument ends the pass, so later ones are not looked at. A
 * repeated option overwrites its earlier value, except that screenshots add up.
 */
#include "app/CommandLine.h"

#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/platform/AdNetwork.h"

namespace app {
namespace {

// Writes out only on success. Callers pass uninitialised locals, so they must test the result
// before reading the number; their || chains do that by stopping at the first failure.
bool ToInt(const std::string& s, int64_t& out) {
  auto v = engine::ParseInt<int64_t>(s);
  if (v) out = *v;
  return v.has_value();
}

bool ToDouble(const std::string& s, double& out) {
  auto v = engine::ParseDouble(s);
  if (v) out = *v;
  return v.has_value();
}

}  // namespace

// The list is kept by hand, apart from the comparisons in ParseCommandLine, and the defaults it
// quotes repeat the initialisers in AppOptions; a change to either has to be made here too.
std::string HelpText() {
  return R"(Usage: tumbletown [options]

  --headless               run without a window on a virtual clock, as fast as possible
  --frames N               stop after N frames
  --max-seconds S          stop after S seconds of game clock
  --seed N                 seed of the random numbers (default 1)
  --data-dir DIR           where settings, saves and logs are kept
  --data-root DIR          the game's content folder (default: the built-in data folder)
  --remote-config URL|FILE fetch the remote configuration from there
  --offline                behave as if there were no internet connection
  --ads instant|simulate|none
                           how the simulated ad network answers (default simulate)
  --ad-outcomes LIST       how the next full-screen ads end in a headless run, in order:
                           watched, closed (early) or failed, comma-separated
  --analytics-url URL      also post analytics events in batches to this http(s) collector
  --script FILE            play timed taps, drags, swipes and keys from FILE
  --screenshot FILE.png    write a screenshot (repeatable; pairs with --screenshot-at)
  --screenshot-at SECONDS  when to take the screenshot named before it
  --level MODE-LEVEL       play one level template directly, e.g. 3-12
  --city                   go on to the city map once the start-up has opened a level
  --size WxH               window size (default 540x960)
  --safe-area T,B          pixels at the top and bottom kept clear (a notch, a home bar)
  --fullscreen             start in full screen
  --debug-physics          draw the physics colliders
  --list-notifications     print the scheduled reminder notifications and exit
  --help                   this text
  --version                the game's version
)";
}

// Expects the arguments without the program name, since the first element is already matched as an
// option. An empty list gives the defaults.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  AppOptions& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg) + "\nTry 'tumbletown --help'.";
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like: "--script --headless" names a file
    // "--headless" and does not turn headless on. At the end of the list it returns false and
    // leaves out alone.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--city")
      o.city = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--offline")
      o.offline = true;
    else if (a == "--debug-physics")
      o.debugPhysics = true;
    else if (a == "--list-notifications")
      o.listNotifications = true;
    else if (a == "--frames") {
      int64_t n;
      // Zero is accepted: the run loops in Application then stop before their first frame.
      if (!value(v) || !ToInt(v, n) || n < 0) return fail("--frames needs a whole number ≥ 0");
      o.frames = n;
    } else if (a == "--max-seconds") {
      double s;
      if (!value(v) || !ToDouble(v, s) || s < 0)
        return fail("--max-seconds needs a number of seconds ≥ 0");
      o.maxSeconds = s;
    } else if (a == "--seed") {
      int64_t n;
      // Refusing negatives keeps the cast below from wrapping, where -1 would become
      // 18446744073709551615.
      if (!value(v) || !ToInt(v, n) || n < 0) return fail("--seed needs a whole number ≥ 0");
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--data-dir") {
      // An empty folder is refused because an empty dataDir means "use the platform's per-user
      // folder" to the installers.
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--data-root") {
      if (!value(o.dataRoot) || o.dataRoot.empty()) return fail("--data-root needs a folder");
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfig) || o.remoteConfig.empty())
        return fail("--remote-config needs a URL or a file");
    } else if (a == "--ads") {
      // Checked here because InstallAdsAndAnalytics falls back to simulate for a mode it cannot
      // parse, which would hide a typing mistake.
      if (!value(o.ads) || (o.ads != "instant" && o.ads != "simulate" && o.ads != "none"))
        return fail("--ads takes instant, simulate or none");
    } else if (a == "--ad-outcomes") {
      // The parsed list is only a check and is dropped; the text is kept and parsed again when the
      // ad network is installed.
      if (!value(o.adOutcomes) || !engine::ParseAdOutcomes(o.adOutcomes))
        return fail("--ad-outcomes takes a comma-separated list of watched, closed and failed");
    } else if (a == "--analytics-url") {
      // rfind with position 0 can match only at the start, so this is a case-sensitive prefix
      // test.
      if (!value(o.analyticsUrl) ||
          !(o.analyticsUrl.rfind("http://", 0) == 0 || o.analyticsUrl.rfind("https://", 0) == 0))
        return fail("--analytics-url needs an http:// or https:// URL");
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return fail("--script needs a file");
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      // Time 0 stands until a --screenshot-at follows, so a shot without one is due in the first
      // frame.
      o.screenshots.push_back({v, 0});
    } else if (a == "--screenshot-at") {
      double s;
      if (!value(v) || !ToDouble(v, s) || s < 0)
        return fail("--screenshot-at needs a number of seconds ≥ 0");
      if (o.screenshots.empty()) return fail("--screenshot-at follows a --screenshot FILE");
      o.screenshots.back().atSeconds = s;
    } else if (a == "--level") {
      if (!value(o.level)) return fail("--level needs MODE-LEVEL, e.g. 3-12");
      int64_t m, l;
      auto dash = o.level.find('-');
      // "3-12" splits at the first dash into 3 and 12. Both numbers serve only this check: o.level
      // stays text, and PlayOneLevel parses it again and looks for the level's template.
      if (dash == std::string::npos || !ToInt(o.level.substr(0, dash), m) ||
          !ToInt(o.level.substr(dash + 1), l) || m < 1 || m > 5 || l < 1)
        return fail("--level needs MODE-LEVEL with a mode 1..5 and a level ≥ 1, e.g. 3-12");
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH, e.g. 540x960");
      auto x = v.find('x');
      int64_t w, h;
      // The npos test must come first: npos + 1 wraps to 0, so "540" without an x would otherwise
      // read as 540x540.
      if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) ||
          w < 100 || h < 100 || w > 8192 || h > 8192)
        return fail("--size needs WxH between 100 and 8192, e.g. 540x960");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--safe-area") {
      if (!value(v)) return fail("--safe-area needs T,B in pixels, e.g. 120,60");
      auto comma = v.find(',');
      int64_t t, b;
      if (comma == std::string::npos || !ToInt(v.substr(0, comma), t) ||
          !ToInt(v.substr(comma + 1), b) || t < 0 || b < 0 || t > 4096 || b > 4096)
        return fail("--safe-area needs T,B: two pixel counts 0..4096, e.g. 120,60");
      // "120,60" means 120 at the top and 60 at the bottom.
      o.safeTop = static_cast<int>(t);
      o.safeBottom = static_cast<int>(b);
    } else {
      // Arguments are compared whole, so "--frames=10" and stray words end up here.
      return fail("unknown option '" + a + "'");
    }
  }
  // --help and --version only set flags, so a bad argument after them still gives an error.
  return r;
}

}  // namespace app
