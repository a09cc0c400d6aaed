/*
 * Computes eased progress from one "In" formula per family. Evaluate clamps the input, settles the
 * end points, then uses the position of the enum value to pick the family and how to mirror its
 * curve. The order of the Ease enum is therefore part of the algorithm.
 */
#include "engine/anim/Ease.h"

#include <cmath>

namespace engine {

const EnumNames<Ease>& NamesOf(Ease) {
  static const EnumNames<Ease> names{
      {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
      {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
      {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
      {"InOutQuart", Ease::InOutQuart},   {"InExpo", Ease::InExpo},
      {"OutExpo", Ease::OutExpo},         {"InOutExpo", Ease::InOutExpo},
      {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
      {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
      {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce},
  };
  return names;
}

namespace {

constexpr float kBack = 1.70158f;

// Four parabolas with the same steepness, each shifted to its own low point and raised. They meet
// at 1, and the last one reaches 1 at t = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// "In" curve of a power family; Out and InOut are built from it by symmetry.
float InOf(Ease family, float t) {
  switch (family) {
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad:
      return t * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::InExpo:
      // The power alone would give about 0.001 at 0, so the start is pinned.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::InBack:
      // The square term dominates early and takes the curve below 0: t = 0.5 gives about -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::InElastic:
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    default:
      return t;
  }
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  if (ease == Ease::Linear) return t;
  if (t >= 1) return 1;
  if (t <= 0) return 0;
  // After Linear the enum runs in triples of In, Out, InOut. OutQuad is 5, so index is 4, the
  // family is 1 + 3 = 4 (InQuad) and the remainder 1 selects Out. A new family must keep this
  // grouping.
  int index = static_cast<int>(ease) - 1;
  Ease family = static_cast<Ease>(1 + (index / 3) * 3);
  switch (index % 3) {
    case 0:
      return InOf(family, t);
    case 1:
      return 1 - InOf(family, 1 - t);
    default:
      // Each half is the In curve at half size, the second one mirrored: InOutQuad gives 0.125 at
      // 0.25 and 0.875 at 0.75.
      return t < 0.5f ? InOf(family, 2 * t) / 2 : 1 - InOf(family, 2 - 2 * t) / 2;
  }
}

}  // namespace engine
