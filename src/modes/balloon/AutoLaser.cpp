/*
 * Switches a beam off and on in an endless coroutine begun in Start, waiting time1 seconds before
 * each switch-off and time2 before each switch-on.
 */
#include "modes/balloon/AutoLaser.h"

#include "engine/kit/BeamLaser.h"

namespace game::balloon {

bool AutoLaser::CheckReferences(std::string& field, std::string& message) const {
  auto* holder = Laser.Get();
  if (holder && holder->GetComponent<engine::BeamLaser>()) return true;
  field = "Laser";
  message = holder ? "the timed laser's object holds no BeamLaser"
                   : "a timed laser needs the object holding its BeamLaser";
  return false;
}

void AutoLaser::Start() { StartRoutine("Cycle", Cycle()); }

engine::Routine AutoLaser::Cycle() {
  for (;;) {
    co_await engine::Wait::Seconds(time1);
    // The holder and its beam are looked up again after each wait, so a missing one skips that
    // switch without ending the cycle.
    if (auto* holder = Laser.Get())
      if (auto* beam = holder->GetComponent<engine::BeamLaser>()) beam->TurnOff();
    co_await engine::Wait::Seconds(time2);
    if (auto* holder = Laser.Get())
      if (auto* beam = holder->GetComponent<engine::BeamLaser>()) beam->TurnOn();
  }
}

}  // namespace game::balloon
