#pragma once
// Every vibration of the game goes through here: only while the saved Vibrate setting is on,
// and at most once per 0.1 s of game time, so a shower of coins gives one buzz.

namespace engine {
class World;
}

namespace game {

class Vibration {
 public:
  static constexpr double kMinGapSeconds = 0.1;
  // Runs the device vibrator for `milliseconds`; returns whether it did.
  static bool Vibrate(engine::World& world, int milliseconds);
};

}  // namespace game
