// The modes the checker knows, in the order it checks them.
#include "BalloonCheck.h"
#include "EscapeCheck.h"
#include "LevelCheck.h"
#include "PinPullCheck.h"
#include "RacingCheck.h"

namespace levelcheck {

const std::vector<ModeCheck>& Modes() {
  static const std::vector<ModeCheck> modes = {RacingCheck(), PinPullCheck(), EscapeCheck(),
                                               BalloonCheck()};
  return modes;
}

}  // namespace levelcheck
