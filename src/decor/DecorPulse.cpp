/*
 * Scales and shifts its object along a cosine wave around a rest pose captured on the first enable
 * only, so re-enabling mid-pulse does not take an enlarged size as rest.
 */
#include "decor/DecorPulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game::decor {

void DecorPulse::OnEnable() {
  if (!captured_) {
    restScale_ = transform().localScale();
    restPosition_ = transform().localPosition();
    captured_ = true;
  }
  time_ = 0;
}

void DecorPulse::Update() {
  time_ += world().time().deltaTime;
  // With period 0.9, time 0.45 gives phase 1 and, at amount 0.08, scale 1.08; a period of 0 or
  // less holds the rest pose.
  float phase = period > 0 ? 0.5f - 0.5f * std::cos(time_ / period * 6.2831853f) : 0;
  float s = 1 + amount * phase;
  transform().SetLocalScale({restScale_.x * s, restScale_.y * s});
  transform().SetLocalPosition(restPosition_ + engine::Vec2{shift.x * phase, shift.y * phase});
}

}  // namespace game::decor
