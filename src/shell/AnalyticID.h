#pragma once
// The vocabularies of ad placements, banner positions, screens and buttons that the game sends
// to the ad network and to analytics. The value names are the texts that go out.

#include "engine/core/Reflection.h"

namespace game::AnalyticID {

// Interstitial placements.
enum class InterPlaceID { BackHome, NextGame, Replay, ReplayIG, DecorHome };

// Rewarded placements.
enum class RewardPlaceID {
  SpinAds,
  X2DailyReward,
  SkipLevel,
  GetMagnet,
  Revive,
  GiftBox,
  AddCoins,
  UnlockSkin,
  UnlockCar,
  GetSkinProgress,
  GetXCoin,
  UnlockDecor,
  DecorChest,
  GetSkinHome,
  LotteryOpenBoxAds,
  IngameChest,
};

// Banner placements (the game uses one).
enum class BannerPlaceID { None };

enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class ScreenID {
  Home,
  SettingPopup,
  SkinShopPopup,
  SpinPopup,
  DailyRewardPopup,
  WinPopup,
  LosePopup,
  RevivePopup,
  SelectLevel,
  SkinReward,
  GiftBox,
  InGameBrevik,
  InGameEscape,
  InGamePinPull,
  DecorCity,
  LotteryPopup,
};

enum class ButtonID {
  GetCoin,
  GetDiamond,
  OpenSetting,
  OpenSkinShop,
  Close,
  LoseIt,
  Revive,
  X2Reward,
  GetSkin,
  SkipLevel,
  Replay,
  Home,
  GetMore,
  Play,
  OpenSelectLevel,
  SelectLevel,
  DecorCity,
  SkinAds,
  SkinCoin,
  SkinDaily,
  BuyItem,
  SelectItem,
  OpenLotteryAds,
  OpenLotteryFree,
};

const engine::EnumNames<InterPlaceID>& NamesOf(InterPlaceID);
const engine::EnumNames<RewardPlaceID>& NamesOf(RewardPlaceID);
const engine::EnumNames<BannerPlaceID>& NamesOf(BannerPlaceID);
const engine::EnumNames<BannerPosition>& NamesOf(BannerPosition);
const engine::EnumNames<ScreenID>& NamesOf(ScreenID);
const engine::EnumNames<ButtonID>& NamesOf(ButtonID);

// The value's name ("SkipLevel"); "?" for a value outside the enumeration.
template <class E>
const char* NameOf(E value) {
  for (const auto& [name, v] : NamesOf(E{}))
    if (v == value) return name;
  return "?";
}

}  // namespace game::AnalyticID
