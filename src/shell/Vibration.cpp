/*
 * Asks the saved setting first and the device second; without a GameData the setting counts as on,
 * without a Vibrator the result is false.
 */
#include "shell/Vibration.h"

#include "engine/core/World.h"
#include "engine/platform/Vibrator.h"
#include "shell/GameData.h"

namespace game {

bool Vibration::Vibrate(engine::World& world, int milliseconds) {
  GameData* data = GameData::I();
  if (data && !data->Vibrate()) return false;
  auto* vibrator = world.Get<engine::Vibrator>();
  if (!vibrator) return false;
  return vibrator->VibrateGated(milliseconds, world.time().time, kMinGapSeconds);
}

}  // namespace game
