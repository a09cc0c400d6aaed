/*
 * Gathers the component registrations of the menus and of the feature modules they draw on into
 * one call. The skins, rewards, decor and promo modules register their own types through their own
 * functions, and the types of this folder follow one by one. All of them go into the registry
 * passed in, and nothing is kept here.
 */
#include "ui/UiComponents.h"

#include "decor/DecorComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "promo/PromoComponents.h"
#include "rewards/RewardsComponents.h"
#include "skins/SkinsComponents.h"
#include "ui/CanvasOverrideSetup.h"
#include "ui/GameMenu.h"
#include "ui/HomeMenu.h"
#include "ui/HomeSetting.h"
#include "ui/IngameInfo.h"
#include "ui/IngameMenu.h"
#include "ui/ItemCollected.h"
#include "ui/ItemMoveUI.h"
#include "ui/ItemSelectLevelController.h"
#include "ui/LevelProgressChildUI.h"
#include "ui/LosePopup.h"
#include "ui/Magnet.h"
#include "ui/MainMenuVipPro.h"
#include "ui/NoticePopup.h"
#include "ui/PlaceholderPopup.h"
#include "ui/PopupPanel.h"
#include "ui/SelectLevelPopup.h"
#include "ui/SettingMenu.h"
#include "ui/SettingPopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& r) {
  // The menus show the hero in his skin.
  skins::RegisterSkinsComponents(r);
  // The win flow's lottery and the home screen's rewards.
  rewards::RegisterRewardsComponents(r);
  // The city map's scene and screen.
  decor::RegisterDecorComponents(r);
  // The settings popup's strip of our other games.
  promo::RegisterPromoComponents(r);
  // Each string repeats its class name but is not tied to it by the compiler: renaming a class
  // leaves the registered name as it was.
  r.Register<ItemCollected>("ItemCollected");
  r.Register<Magnet>("Magnet");
  r.Register<IngameMenu>("IngameMenu");
  r.Register<IngameInfo>("IngameInfo");
  r.Register<ItemMoveUI>("ItemMoveUI");
  r.Register<LevelProgressChildUI>("LevelProgressChildUI");
  r.Register<WinPopup>("WinPopup");
  r.Register<LosePopup>("LosePopup");
  r.Register<PlaceholderPopup>("PlaceholderPopup");
  r.Register<SelectLevelPopup>("SelectLevelPopup");
  r.Register<SettingPopup>("SettingPopup");
  r.Register<HomeMenu>("HomeMenu");
  r.Register<MainMenuVipPro>("MainMenuVipPro");
  r.Register<GameMenu>("GameMenu");
  r.Register<HomeSetting>("HomeSetting");
  r.Register<SettingMenu>("SettingMenu");
  // Registered apart from SettingMenu because each switch of the strip is a component of its own,
  // which the menu reaches through references.
  r.Register<SettingMenuItem>("SettingMenuItem");
  r.Register<UIController>("UIController");
  r.Register<PopupPanel>("PopupPanel");
  r.Register<CanvasOverrideSetup>("CanvasOverrideSetup");
  r.Register<NoticePopup>("NoticePopup");
  r.Register<ItemSelectLevelController>("ItemSelectLevelController");
}

}  // namespace game
