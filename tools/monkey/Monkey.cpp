/*
 * Builds the list of things to play, writes random input for them and judges how each run ends.
 * ShippedTargets finds levels and screens by scanning the data folders. Play wraps PlayOnce, which
 * makes a script with RandomScript, starts a headless game, opens the target's screen if it has
 * one, plays the script and then polls WayForward. The seed alone drives the random choices, so a
 * run can be repeated from its target, seed and length. Failures travel back as text in the
 * Outcome rather than as exceptions.
 */
#include "Monkey.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "LevelCheck.h"
#include "engine/canvas/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "shell/BaseUIMenu.h"
#include "shell/CanvasManager.h"
#include "shell/LoadLevel.h"

namespace monkey {

namespace {

namespace fs = std::filesystem;

// The longest the game may take to show a way forward once the input stops (a start-up from
// the splash takes a few seconds of game clock).
constexpr double kSettleSeconds = 20;

// The level numbers of a mode's folder ("PinPullLevels/Level_" -> 1, 2, 3, ...).
std::vector<int> LevelsOf(const fs::path& data, int mode) {
  // The folder and the file name prefix both come from the game's own path for level 0, so the
  // scan follows LevelPath if the layout changes.
  std::string prefix = game::LoadLevel::LevelPath(mode, 0);
  prefix.pop_back();  // the "0"
  fs::path folder = data / fs::path(prefix).parent_path();
  std::string stem = fs::path(prefix).filename().string();
  std::vector<int> out;
  // With the error code passed in, a folder that cannot be opened gives an empty list instead of
  // throwing.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().stem().string();
    if (e.path().extension() != ".json" || name.rfind(stem, 0) != 0) continue;
    std::string digits = name.substr(stem.size());
    // Only pure digits may follow the prefix: "Level_12" gives 12, while "Level_" and "Level_3b"
    // are left out and never reach stoi.
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
      out.push_back(std::stoi(digits));
  }
  // Directory order is unspecified. Sorting the numbers, not the names, puts 2 before 10.
  std::sort(out.begin(), out.end());
  return out;
}

// Mostly on the screen, sometimes just off it, now and then far away (in pixels; `percent`
// keeps to percentages, as both ends of a drag must be in one form).
std::string Coord(std::mt19937_64& rng, bool percent = false) {
  std::uniform_real_distribution<double> on(0, 100), near(-30, 130), far(-100000, 100000);
  // Out of 20 equally likely kinds, 0-14 land on the screen, 15-18 within 30% around it and 19 is
  // the far pixel value. Stopping at 18 is what rules out pixels when `percent` is set.
  int kind = std::uniform_int_distribution<int>(0, percent ? 18 : 19)(rng);
  std::ostringstream s;
  if (kind < 15)
    s << static_cast<int>(on(rng)) << "%";
  else if (kind < 19)
    s << static_cast<int>(near(rng)) << "%";
  else
    s << static_cast<long>(far(rng));
  return s.str();
}

// True when the active scene holds a live level or, failing that, at least one enabled,
// interactable button. With no active scene it is false, so a game that is still starting up does
// not pass.
bool WayForward(engine::World& world) {
  if (world.scenes().activeSceneIndex() < 0) return false;
  if (auto* loader = game::LoadLevel::Instance())
    if (auto* level = loader->currentLevel.Get(); level && level->activeInHierarchy()) return true;
  for (auto* b : world.FindObjectsOfType<engine::Button>())
    if (b->enabled() && b->IsInteractable()) return true;
  return false;
}

}  // namespace

std::vector<Target> ShippedTargets() {
  fs::path data = TT_DATA_DIR;
  std::vector<Target> out;
  for (int mode : {1, 2, 3, 5})
    for (int level : LevelsOf(data, mode))
      out.push_back(
          {"level " + std::to_string(mode) + "-" + std::to_string(level), mode, level, {}});
  // Screens: the templates of the screen folders whose root is a screen.
  engine::World probe(engine::WorldOptions{});
  for (const char* folder : {"MainUI", "Popups"}) {
    std::vector<std::string> ids;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data / "ui" / folder, ec))
      if (e.path().extension() == ".json")
        ids.push_back(std::string(folder) + "/" + e.path().stem().string());
    // A stable order matters because the caller pairs targets with consecutive seeds by position.
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
      auto loaded =
          probe.resources().ReadJson(std::string(game::CanvasManager::kDefaultFolder) + id);
      if (!loaded) continue;
      // A screen's root carries a menu component; parts (a flying coin) do not.
      bool screen = false;
      if (auto comps = loaded.value().find("components"); comps != loaded.value().end())
        for (const auto& c : *comps)
          screen = screen || c.value("type", "").find("Menu") != std::string::npos ||
                   c.value("type", "").find("Popup") != std::string::npos;
      // A root with a "template" key is accepted without looking at its component types. Each
      // screen is opened over level 1 of mode 3.
      if (screen || loaded.value().contains("template")) out.push_back({"screen " + id, 3, 1, id});
    }
  }
  return out;
}

// Walks a clock `t` forward and writes one event or gesture per step. `pressed` splits the
// choices: while the pointer is held, 70% are moves and 30% releases, so no tap, key or blur falls
// inside a press. Otherwise `what` gives 40% taps, 15% drags, 10% swipes, 10% presses, 12% keys,
// 7% short blurs and 6% open-ended blurs.
std::string RandomScript(uint64_t seed, double seconds) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> gap(0.02, 0.6), shortTime(0.05, 1.5);
  static const char* const kKeys[] = {"Escape",  "Return",    "Space", "LeftArrow", "RightArrow",
                                      "UpArrow", "DownArrow", "A",     "Backspace"};
  static const char* const kDirections[] = {"left", "right", "up", "down"};
  std::ostringstream s;
  // Fixed notation with three decimals keeps times plain, such as 0.500.
  s.setf(std::ios::fixed);
  s.precision(3);
  double t = 0.5;
  bool pressed = false;
  while (t < seconds - 3) {  // the longest gesture (1.5 s) ends before the final focus
    int what = std::uniform_int_distribution<int>(0, 99)(rng);
    if (pressed) {
      if (what < 70)
        s << t << " move " << Coord(rng) << " " << Coord(rng) << "\n";
      else {
        s << t << " release " << Coord(rng) << " " << Coord(rng) << "\n";
        pressed = false;
      }
    } else if (what < 40) {
      s << t << " tap " << Coord(rng) << " " << Coord(rng) << "\n";
    } else if (what < 55) {
      s << t << " drag " << Coord(rng, true) << " " << Coord(rng, true) << " " << Coord(rng, true)
        << " " << Coord(rng, true) << " " << shortTime(rng) << "\n";
      // Skips the longest possible drag, so the next event cannot start while this one is under
      // way.
      t += 1.5;
    } else if (what < 65) {
      s << t << " swipe " << kDirections[std::uniform_int_distribution<int>(0, 3)(rng)] << "\n";
    } else if (what < 75) {
      s << t << " press " << Coord(rng) << " " << Coord(rng) << "\n";
      pressed = true;
    } else if (what < 87) {
      const char* key = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng)];
      int form = std::uniform_int_distribution<int>(0, 3)(rng);
      s << t << (form == 0 ? " keydown " : form == 1 ? " keyup " : " key ") << key << "\n";
    } else if (what < 94) {
      s << t << " blur\n";
      t += shortTime(rng);
      s << t << " focus\n";
    } else {
      s << t << " blur\n";  // and a focus only later, with other input while unfocused
    }
    t += gap(rng);
  }
  // A press still open when the loop ends is let go here, so the script never leaves the pointer
  // held.
  if (pressed) s << t << " release 50% 50%\n";
  // For 20 seconds, the last step starts before 17 and this line is stamped 19.000, after
  // everything else. It also ends a blur that had no focus of its own.
  s << seconds - 1 << " focus\n";
  return s.str();
}

namespace {
Outcome PlayOnce(const Target& target, uint64_t seed, double seconds) {
  Outcome out;
  // Stored before anything can fail, so every early return still carries the input for replay.
  out.script = RandomScript(seed, seconds);
  levelcheck::Options options;
  levelcheck::HeadlessGame game(options, target.mode, target.level);
  if (!game.started()) {
    out.problem = "the game did not start";
    return out;
  }
  engine::World& world = game.world();
  const double frame = world.options().headlessFrameSeconds;
  // Steps whole frames until `s` seconds of game time are covered, adding them to the outcome's
  // count.
  auto run = [&](double s) {
    for (double t = 0; t < s; t += frame, ++out.frames) world.StepHeadless();
  };
  run(1.0);
  if (!target.screen.empty()) {
    auto* stack = game::CanvasManager::Instance();
    if (!stack) {
      out.problem = "no screen stack to open " + target.screen + " on";
      return out;
    }
    // Popups are pushed onto the stack, while other screens go through Init with the default
    // folder.
    bool popup = target.screen.rfind("Popups/", 0) == 0;
    game::BaseUIMenu* m = popup ? stack->Push(target.screen)
                                : stack->Init(game::CanvasManager::kDefaultFolder, target.screen);
    if (!m) {
      out.problem = "the screen " + target.screen + " did not open";
      return out;
    }
  }
  std::string error;
  if (!game.Play(out.script, "monkey", error)) {
    out.problem = "the random script does not parse: " + error;
    return out;
  }
  run(seconds);
  if (world.paused()) {
    out.problem = "still paused after the window was focused again";
    return out;
  }
  // What the input started (a scene change, a result popup's animation) gets time to settle.
  for (double t = 0; t < kSettleSeconds && !WayForward(world); t += frame, ++out.frames)
    world.StepHeadless();
  // Asked again because the loop above ends either on success or when the time runs out.
  if (!WayForward(world)) {
    out.problem = "stuck: no level in play and no button to press " +
                  std::to_string(int(kSettleSeconds)) + " s after the input (scene " +
                  std::to_string(world.scenes().activeSceneIndex()) + ")";
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace

Outcome Play(const Target& target, uint64_t seed, double seconds) {
  // Must exist before the run starts, so that it holds the run's log lines when they are searched
  // below.
  engine::LogCapture log;
  Outcome out = PlayOnce(target, seed, seconds);
  if (!out.ok) {
    // The game's last error line usually says why.
    for (auto it = log.Lines().rbegin(); it != log.Lines().rend(); ++it)
      if (it->level == engine::LogLevel::Error) {
        out.problem += " (last error: " + it->text + ")";
        break;
      }
  }
  return out;
}

}  // namespace monkey
