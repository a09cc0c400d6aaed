/*
 * Ties each component type of the skin screens to a string name in the registry.
 */
#include "skins/SkinsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "skins/CharacterSkinChanger.h"
#include "skins/ShopSkinMenu.h"
#include "skins/SkinAdsButton.h"
#include "skins/SkinObjectUI.h"
#include "skins/SkinRewardUI.h"
#include "skins/SkinShopItem.h"
#include "skins/TabObjectUI.h"

namespace game::skins {

// Each name repeats its class name; templates refer to the string, so renaming a class here must
// not change it unless the templates change too.
void RegisterSkinsComponents(engine::ComponentRegistry& r) {
  r.Register<CharacterSkinChanger>("CharacterSkinChanger");
  r.Register<ShopSkinMenu>("ShopSkinMenu");
  r.Register<SkinShopItem>("SkinShopItem");
  r.Register<TabObjectUI>("TabObjectUI");
  r.Register<SkinObjectUI>("SkinObjectUI");
  r.Register<SkinRewardUI>("SkinRewardUI");
  r.Register<SkinAdsButton>("SkinAdsButton");
}

}  // namespace game::skins
