#pragma once
// Easing curves for tweens and path movers: map a linear progress 0..1 to an eased one.
// Back and elastic overshoot; bounce settles like a dropped ball.

#include "engine/core/Reflection.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

const EnumNames<Ease>& NamesOf(Ease);

// Eased value of progress t (clamped to 0..1). Every curve maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
