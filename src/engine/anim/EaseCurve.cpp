/*
 * Evaluates a designer's curve by finding the two keys around t and joining them with a cubic, and
 * explains which key lists are unusable.
 */
#include "engine/anim/EaseCurve.h"

#include <string>

namespace engine {

float EaseCurve::Evaluate(float t) const {
  // Without keys the progress passes through unchanged.
  if (keys.empty()) return t;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The returns above leave t strictly between the end keys, so the search stops inside the list.
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const EaseKey& a = keys[i - 1];
  const EaseKey& b = keys[i];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Hermite basis on the local parameter s; the slopes are per unit of time, so they scale
  // with the piece's length.
  float s = (t - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // With the default flat keys, t = 0.25 gives h01 = 0.15625, a gentle start compared with
  // Linear's 0.25.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::optional<FieldProblem> EaseCurve::Problem() const {
  if (keys.empty()) return FieldProblem{"keys", "a curve needs at least one key"};
  for (size_t i = 1; i < keys.size(); ++i)
    if (!(keys[i].time > keys[i - 1].time))
      return FieldProblem{"keys", "key " + std::to_string(i) +
                                      " must come later than the key before it (times rise)"};
  return std::nullopt;
}

EaseCurve EaseCurve::Linear() { return EaseCurve{{EaseKey{0, 0, 1, 1}, EaseKey{1, 1, 1, 1}}}; }

}  // namespace engine
