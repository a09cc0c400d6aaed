#include "rewards/RewardsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "rewards/UserInfoPanel.h"

namespace game {

void RegisterRewardsComponents(engine::ComponentRegistry& r) {
  r.Register<UserInfoPanel>("UserInfoPanel");
}

}  // namespace game
