#pragma once
// Timed input read from a text file (--script FILE), played in headless and windowed runs so
// a run can be repeated exactly (tests, bug reports, screenshots of a given moment).
//
// One command per line, "#" starts a comment; times are seconds on the input clock from the
// start of the run, coordinates are pixels of the drawing surface from its top-left corner
// (as read off a screenshot) or percentages of its size ("50%"):
//
//   0.5  tap 270 480                      press and release at a point (0.05 s apart)
//   1.0  press 100 200                    press and keep the pointer down ...
//   1.2  move 150 200                     ... move it ...
//   1.4  release 150 200                  ... and let go
//   2.0  drag 100 800 400 800 0.5         press, move there in a straight line over 0.5 s, release
//   3.0  swipe left                       a fast 200-pixel swipe through the centre (left, right,
//                                         up, down), or: swipe X0 Y0 X1 Y1
//   4.0  key Escape                       press and release a key (names as in KeyCode.h)
//   4.5  keydown RightArrow / keyup RightArrow
//   5.0  blur / focus                     the window loses / regains focus
//   9.0  quit                             end the run
//
// Errors name the file and the line.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A coordinate of a script: pixels from the top-left corner, or a fraction of the surface.
struct ScriptCoord {
  float value = 0;
  bool fraction = false;
  float Resolve(float extent) const { return fraction ? value * extent : value; }
};

struct ScriptAction {
  enum class Kind { Down, Move, Up, Key, Focus, Quit };
  ScriptAction() = default;
  ScriptAction(Kind k, double t, ScriptCoord x_ = {}, ScriptCoord y_ = {})
      : kind(k), time(t), x(x_), y(y_) {}

  Kind kind = Kind::Down;
  double time = 0;
  ScriptCoord x, y;
  KeyCode key = KeyCode::None;
  bool flag = false;        // key down / focused
  bool fromCentre = false;  // x, y are pixel offsets from the surface's centre
  int line = 0;
};

class ScriptedInput {
 public:
  // Parses a whole script; on failure returns nothing and sets `error`
  // ("FILE:LINE: what is wrong").
  static std::optional<ScriptedInput> Parse(const std::string& text, const std::string& fileName,
                                            std::string& error);
  static std::optional<ScriptedInput> Load(const std::string& file, std::string& error);

  // Actions due at `clock` (in order) that were not handed out yet.
  std::vector<ScriptAction> TakeDue(double clock);
  bool finished() const { return next_ >= actions_.size(); }
  const std::vector<ScriptAction>& actions() const { return actions_; }
  // Time of the last action (0 for an empty script).
  double duration() const { return actions_.empty() ? 0 : actions_.back().time; }

 private:
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
};

}  // namespace engine
