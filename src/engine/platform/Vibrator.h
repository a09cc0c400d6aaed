#pragma once
// The device vibrator's desktop form: every vibration is logged and counted, and a connected
// gamepad rumbles for the same time. Callers that must not buzz continuously share one gate.

#include <vector>

#include "engine/core/Subsystem.h"

struct _SDL_GameController;

namespace engine {

class Vibrator : public Subsystem {
 public:
  Vibrator() = default;
  ~Vibrator() override;
  Vibrator(const Vibrator&) = delete;
  Vibrator& operator=(const Vibrator&) = delete;

  // Vibrates for `milliseconds` (ignored when not positive).
  void Vibrate(int milliseconds);
  // Vibrates only when `now` has reached the shared next-allowed time, which then moves `gap`
  // past `now`. Returns whether it vibrated.
  bool VibrateGated(int milliseconds, double now, double gap);
  double nextAllowedTime() const { return nextAllowed_; }

  // Every accepted vibration's length, in order (tests read it).
  const std::vector<int>& history() const { return history_; }

 private:
  std::vector<int> history_;
  double nextAllowed_ = 0;
  _SDL_GameController* pad_ = nullptr;  // kept open: closing it ends the rumble
};

}  // namespace engine
