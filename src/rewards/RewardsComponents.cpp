/*
 * Makes the reward screens and their parts known to the engine's component registry by name.
 */
#include "rewards/RewardsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "rewards/GiftBox.h"
#include "rewards/GiftBoxPanel.h"
#include "rewards/ItemSpin.h"
#include "rewards/LotteryPopup.h"
#include "rewards/LotterySlotController.h"
#include "rewards/PopDailyRewardManager.h"
#include "rewards/SpinManager.h"

namespace game::rewards {

void RegisterRewardsComponents(engine::ComponentRegistry& r) {
  // Each string equals its class name; whatever looks a type up by that string stops finding it if
  // the two drift apart.
  r.Register<PopDailyRewardManager>("PopDailyRewardManager");
  r.Register<LotteryPopup>("LotteryPopup");
  r.Register<LotterySlotController>("LotterySlotController");
  r.Register<SpinManager>("SpinManager");
  r.Register<ItemSpin>("ItemSpin");
  r.Register<GiftBoxPanel>("GiftBoxPanel");
  r.Register<GiftBox>("GiftBox");
}

}  // namespace game::rewards
