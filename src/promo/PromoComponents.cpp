/*
 * Ties each component type of this module to the text name that stands for it in the registry.
 */
#include "promo/PromoComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "promo/MobileNotificationManager.h"
#include "promo/MoregameFull.h"
#include "promo/MoregameItem.h"
#include "promo/MoregameManager.h"
#include "promo/MoregameStrip.h"
#include "promo/UpdateGames.h"

namespace game::promo {

void RegisterPromoComponents(engine::ComponentRegistry& r) {
  // Templates refer to the types by these strings, so a renamed class must keep its string unless
  // the templates change with it.
  r.Register<MoregameManager>("MoregameManager");
  r.Register<MoregameFull>("MoregameFull");
  r.Register<MoregameItem>("MoregameItem");
  r.Register<MoregameStrip>("MoregameStrip");
  r.Register<UpdateGames>("UpdateGames");
  r.Register<MobileNotificationManager>("MobileNotificationManager");
  r.Register<MobileNotificationManagerIOS>("MobileNotificationManagerIOS");
}

}  // namespace game::promo
