#pragma once
// The clocks of one world. Game time is scaled by timeScale; real time is not (and is virtual,
// advancing with the frames, in headless runs). Fixed steps use fixedDeltaTime.

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;           // scaled seconds of this frame (fixedDeltaTime inside FixedUpdate)
  float unscaledDeltaTime = 0;   // real seconds of this frame
  float fixedDeltaTime = 0.02f;  // physics step
  float timeScale = 1;
  float maximumDeltaTime = 0.1f;  // a frame never advances the clocks by more than this
  int maxFixedStepsPerFrame = 5;

  double time = 0;          // scaled seconds since the world began (start of this frame)
  double unscaledTime = 0;  // real seconds since the world began (start of this frame)
  double fixedTime = 0;     // scaled time of the last fixed step
  int64_t frameCount = 0;   // frames completed before this one
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;

  double realtimeSinceStartup() const { return unscaledTime; }
};

}  // namespace engine
