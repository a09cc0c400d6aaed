#include "rewards/RewardsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "rewards/LotteryPopup.h"
#include "rewards/LotterySlotController.h"

namespace game::rewards {

void RegisterRewardsComponents(engine::ComponentRegistry& r) {
  r.Register<LotteryPopup>("LotteryPopup");
  r.Register<LotterySlotController>("LotterySlotController");
}

}  // namespace game::rewards
