/*
 * Compiles a text script into a list of timed pointer, key, focus and quit actions, then hands
 * them out as a clock advances. Parse expands each gesture into plain presses, moves and releases
 * and sorts the whole list by time; TakeDue depends on that order as it walks forward. Coordinates
 * stay in pixels or fractions until playback, when the surface size is known.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/JsonReader.h"
#include "engine/core/Numbers.h"

namespace engine {

namespace {

// Three frames at 60 per second, so a tap is also seen as held.
constexpr double kTapSeconds = 0.05;
constexpr double kSwipeSeconds = 0.15;
constexpr double kDragStep = 1.0 / 60.0;
constexpr float kSwipePixels = 200;
// Bounds that keep any script's memory small: a drag makes one move per frame of its length.
constexpr double kMaxSeconds = 86400;
constexpr double kMaxGestureSeconds = 600;
constexpr size_t kMaxActions = 1'000'000;
constexpr size_t kMaxScriptBytes = 16u << 20;

// On failure out is left untouched.
bool ParseNumber(const std::string& s, double& out) {
  auto v = ParseDouble(s);
  if (v) out = *v;
  return v.has_value();
}

// "50%" gives 0.5 marked as a fraction, "270" gives 270 pixels. A lone "%" leaves no digits and
// fails.
bool ParseCoord(const std::string& s, ScriptCoord& out) {
  double v;
  if (!s.empty() && s.back() == '%') {
    if (!ParseNumber(s.substr(0, s.size() - 1), v)) return false;
    out = {float(v / 100.0), true};
    return true;
  }
  if (!ParseNumber(s, v)) return false;
  out = {float(v), false};
  return true;
}

}  // namespace

// Stops at the first bad line: error gets the file, line and reason, and no partial script is
// returned. Text without commands gives a script with no actions.
std::optional<ScriptedInput> ScriptedInput::Parse(const std::string& text,
                                                  const std::string& fileName, std::string& error) {
  ScriptedInput script;
  std::istringstream in(text);
  std::string rawLine;
  int lineNo = 0;
  auto fail = [&](const std::string& msg) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + msg;
    return std::nullopt;
  };
  while (std::getline(in, rawLine)) {
    ++lineNo;
    if (auto hash = rawLine.find('#'); hash != std::string::npos) rawLine.resize(hash);
    std::istringstream words(rawLine);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    double t;
    if (!ParseNumber(w[0], t) || t < 0) return fail("a line starts with a time in seconds ≥ 0");
    if (t > kMaxSeconds)
      return fail("times go up to " + std::to_string(int(kMaxSeconds)) + " s (one day)");
    if (script.actions_.size() > kMaxActions)
      return fail("the script makes more than " + std::to_string(kMaxActions) +
                  " pointer and key events");
    if (w.size() < 2) return fail("a command follows the time");
    const std::string& cmd = w[1];
    // Cannot wrap, as at least two words are present. Arguments start at w[2].
    auto args = w.size() - 2;
    // Reads two words without checking that they exist, so callers test args first.
    auto coords = [&](size_t first, ScriptCoord& x, ScriptCoord& y) {
      return ParseCoord(w[first], x) && ParseCoord(w[first + 1], y);
    };
    auto push = [&](ScriptAction a) {
      a.line = lineNo;
      script.actions_.push_back(a);
    };
    using K = ScriptAction::Kind;
    if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
      ScriptCoord x, y;
      if (args != 2 || !coords(2, x, y)) return fail(cmd + " needs X Y");
      if (cmd == "tap") {
        push({K::Down, t, x, y});
        push({K::Up, t + kTapSeconds, x, y});
      } else {
        push({cmd == "press" ? K::Down : cmd == "move" ? K::Move : K::Up, t, x, y});
      }
    } else if (cmd == "drag" || cmd == "swipe") {
      ScriptCoord x0, y0, x1, y1;
      double dur = cmd == "drag" ? 0.3 : kSwipeSeconds;
      if (cmd == "swipe" && args == 1) {
        const std::string& d = w[2];
        float dx = d == "left" ? -1.f : d == "right" ? 1.f : 0.f;
        float dy = d == "up" ? -1.f : d == "down" ? 1.f : 0.f;  // script y grows downwards
        if (dx == 0 && dy == 0) return fail("swipe takes left, right, up, down or X0 Y0 X1 Y1");
        // Offsets from the centre of the surface, resolved when the swipe is played.
        auto offset = [&](double at, K kind, float f) {
          // For "swipe up" dy is -1, so the last move is 200 pixels above the centre; playback
          // flips y and Input sees a positive d.y, an Up swipe.
          ScriptAction a{kind, at, {dx * kSwipePixels * f, false}, {dy * kSwipePixels * f, false}};
          a.fromCentre = true;
          push(a);
        };
        offset(t, K::Down, 0);
        // 0.15 s at 60 moves per second makes 9 steps.
        int steps = std::max(1, int(std::ceil(dur / kDragStep)));
        for (int i = 1; i <= steps; ++i)
          offset(t + dur * i / steps, K::Move, float(i) / float(steps));
        offset(t + dur + kDragStep, K::Up, 1);
        continue;
      }
      size_t need = cmd == "drag" ? 5 : 4;
      // The fifth argument of a drag, its duration, is optional; without it the 0.3 s default
      // stands.
      if (args != need && !(cmd == "drag" && args == 4))
        return fail(cmd == "drag" ? "drag needs X0 Y0 X1 Y1 [SECONDS]"
                                  : "swipe needs a direction or X0 Y0 X1 Y1");
      if (!coords(2, x0, y0) || !coords(4, x1, y1)) return fail(cmd + ": bad coordinates");
      if (args == 5 && (!ParseNumber(w[6], dur) || dur <= 0)) return fail("drag: bad duration");
      if (dur > kMaxGestureSeconds)
        return fail(cmd + ": a gesture lasts at most " + std::to_string(int(kMaxGestureSeconds)) +
                    " s");
      push({K::Down, t, x0, y0});
      int steps = std::max(1, int(std::ceil(dur / kDragStep)));
      for (int i = 1; i <= steps; ++i) {
        float f = float(i) / float(steps);
        // Dragging x from 100 to 200 in 0.3 s makes 18 steps; step 9 has f = 0.5 and gives x = 150
        // at t + 0.15.
        ScriptCoord mx{x0.value + (x1.value - x0.value) * f, x0.fraction};
        ScriptCoord my{y0.value + (y1.value - y0.value) * f, y0.fraction};
        // Pixels and fractions cannot be blended: halfway from 50% (0.5) to 300 pixels means
        // nothing. Each axis is checked alone, so x may be in percent and y in pixels.
        if (x0.fraction != x1.fraction || y0.fraction != y1.fraction)
          return fail(cmd + ": give both ends in pixels or both in percent");
        push({K::Move, t + dur * i / steps, mx, my});
      }
      // Released one step after the last move, so at 60 frames per second the pointer is seen at
      // its end point before it lifts.
      push({K::Up, t + dur + kDragStep, x1, y1});
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
      if (args != 1) return fail(cmd + " needs a key name");
      KeyCode k = KeyFromName(w[2]);
      if (k == KeyCode::None) return fail("unknown key '" + w[2] + "'");
      ScriptAction a{K::Key, t};
      a.key = k;
      a.flag = cmd != "keyup";
      push(a);
      if (cmd == "key") {
        // push took a copy, so the same action can be changed into the release.
        a.time = t + kTapSeconds;
        a.flag = false;
        push(a);
      }
    } else if (cmd == "blur" || cmd == "focus") {
      if (args != 0) return fail(cmd + " takes no arguments");
      ScriptAction a{K::Focus, t};
      a.flag = cmd == "focus";
      push(a);
    } else if (cmd == "quit") {
      if (args != 0) return fail("quit takes no arguments");
      push({K::Quit, t});
    } else {
      return fail(
          "unknown command '" + cmd +
          "' (tap, press, move, release, drag, swipe, key, keydown, keyup, blur, focus, quit)");
    }
  }
  // Stable: actions of one time keep the order they were written in.
  std::stable_sort(script.actions_.begin(), script.actions_.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
  return script;
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::string& file, std::string& error) {
  // A pipe or device in place of the file is refused rather than read until it ends.
  auto text = ReadTextFile(file, file, kMaxScriptBytes);
  // A read failure is reported without a line number, since no line was parsed.
  if (!text) {
    error = file + ": cannot open the script (" + text.error().message + ")";
    return std::nullopt;
  }
  return Parse(text.value(), file, error);
}

// Each action is handed out once, since next_ only moves forward; a long frame returns everything
// that came due in it, in time order.
std::vector<ScriptAction> ScriptedInput::TakeDue(double clock) {
  std::vector<ScriptAction> out;
  // The tolerance keeps an action on its intended frame when summed frame times fall a hair short,
  // as three additions of 1/60 may against 0.05.
  while (next_ < actions_.size() && actions_[next_].time <= clock + 1e-9)
    out.push_back(actions_[next_++]);
  return out;
}

}  // namespace engine
