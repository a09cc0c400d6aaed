#pragma once
// An easing curve drawn by a designer instead of picked from the Ease list: keys of (time,
// value) with a slope on each side, joined by cubic Hermite pieces, the way animation editors
// draw them. Before the first key and after the last the curve holds the end values.
//
// The default is the gentle start and stop a drive-off wants: (0, 0) to (1, 1) with flat ends.
// In a template:
//   "animationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1,
//                               "inTangent": 2}]}
// Key times must rise strictly; a curve needs at least one key.

#include <optional>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

struct EaseKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving it

  template <class B>
  static void Reflect(B& b) {
    b.Field("time", &EaseKey::time);
    b.Field("value", &EaseKey::value);
    b.Field("inTangent", &EaseKey::inTangent);
    b.Field("outTangent", &EaseKey::outTangent);
  }
  friend bool operator==(const EaseKey&, const EaseKey&) = default;
};

struct EaseCurve {
  std::vector<EaseKey> keys{EaseKey{0, 0, 0, 0}, EaseKey{1, 1, 0, 0}};

  template <class B>
  static void Reflect(B& b) {
    b.Field("keys", &EaseCurve::keys);
    b.Check([](const EaseCurve& c) { return c.Problem(); });
  }

  // The curve's value at time t.
  float Evaluate(float t) const;
  // Why the keys cannot make a curve (none, or times not rising), if they cannot.
  std::optional<FieldProblem> Problem() const;
  // A straight line from (0, 0) to (1, 1).
  static EaseCurve Linear();
  friend bool operator==(const EaseCurve&, const EaseCurve&) = default;
};

}  // namespace engine
