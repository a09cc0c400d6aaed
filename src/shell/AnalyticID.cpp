/*
 * Keeps the tables that pair enumerators with their outgoing texts, one NamesOf overload per
 * enumeration. The type of the argument picks the overload and its value is ignored, which lets
 * the header's NameOf template reach the right table by passing E{}. Each table is a
 * function-local static, built on the first call and handed out by reference afterwards. NameOf
 * walks it from the top and returns the first row whose value matches.
 */
#include "shell/AnalyticID.h"

namespace game::AnalyticID {

// The parameter is unnamed because only its type counts: NameOf(InterPlaceID::Replay) calls this
// with InterPlaceID{}, which equals BackHome, and still searches the whole table.
const engine::EnumNames<InterPlaceID>& NamesOf(InterPlaceID) {
  using E = InterPlaceID;
  // A new enumerator needs its own row here; without one the code still compiles, but NameOf gives
  // "?" for it.
  static const engine::EnumNames<E> n{{"BackHome", E::BackHome},
                                      {"NextGame", E::NextGame},
                                      {"Replay", E::Replay},
                                      {"ReplayIG", E::ReplayIG},
                                      {"DecorHome", E::DecorHome}};
  // Returning a reference is sound because the static outlives the call; a plain local would
  // dangle.
  return n;
}

// Revive and SkipLevel are also ButtonID names and GiftBox is also a ScreenID name; separate
// overloads keep equal texts from different enumerations apart.
const engine::EnumNames<RewardPlaceID>& NamesOf(RewardPlaceID) {
  using E = RewardPlaceID;
  // The texts are separate literals, so renaming an enumerator leaves what goes out unchanged
  // until its string is edited too.
  static const engine::EnumNames<E> n{{"SpinAds", E::SpinAds},
                                      {"X2DailyReward", E::X2DailyReward},
                                      {"SkipLevel", E::SkipLevel},
                                      {"GetMagnet", E::GetMagnet},
                                      {"Revive", E::Revive},
                                      {"GiftBox", E::GiftBox},
                                      {"AddCoins", E::AddCoins},
                                      {"UnlockSkin", E::UnlockSkin},
                                      {"UnlockCar", E::UnlockCar},
                                      {"GetSkinProgress", E::GetSkinProgress},
                                      {"GetXCoin", E::GetXCoin},
                                      {"UnlockDecor", E::UnlockDecor},
                                      {"DecorChest", E::DecorChest},
                                      {"GetSkinHome", E::GetSkinHome},
                                      {"LotteryOpenBoxAds", E::LotteryOpenBoxAds},
                                      {"IngameChest", E::IngameChest}};
  return n;
}

const engine::EnumNames<BannerPlaceID>& NamesOf(BannerPlaceID) {
  // With this single row, NameOf gives "None" for the one enumerator and "?" for any other number
  // cast to the type.
  static const engine::EnumNames<BannerPlaceID> n{{"None", BannerPlaceID::None}};
  return n;
}

const engine::EnumNames<BannerPosition>& NamesOf(BannerPosition) {
  using E = BannerPosition;
  // Rows are matched by value, not by position, so they may be reordered freely as long as each
  // text stays beside its own enumerator.
  static const engine::EnumNames<E> n{
      {"Bottom", E::Bottom},         {"Top", E::Top},
      {"TopLeft", E::TopLeft},       {"TopRight", E::TopRight},
      {"BottomLeft", E::BottomLeft}, {"BottomRight", E::BottomRight},
      {"Center", E::Center}};
  return n;
}

const engine::EnumNames<ScreenID>& NamesOf(ScreenID) {
  using E = ScreenID;
  // The search is linear: InGameEscape is found at the thirteenth row, after twelve failed
  // comparisons, which is cheap for tables this small.
  static const engine::EnumNames<E> n{{"Home", E::Home},
                                      {"SettingPopup", E::SettingPopup},
                                      {"SkinShopPopup", E::SkinShopPopup},
                                      {"SpinPopup", E::SpinPopup},
                                      {"DailyRewardPopup", E::DailyRewardPopup},
                                      {"WinPopup", E::WinPopup},
                                      {"LosePopup", E::LosePopup},
                                      {"RevivePopup", E::RevivePopup},
                                      {"SelectLevel", E::SelectLevel},
                                      {"SkinReward", E::SkinReward},
                                      {"GiftBox", E::GiftBox},
                                      {"InGameBrevik", E::InGameBrevik},
                                      {"InGameEscape", E::InGameEscape},
                                      {"InGamePinPull", E::InGamePinPull},
                                      {"DecorCity", E::DecorCity},
                                      {"LotteryPopup", E::LotteryPopup}};
  return n;
}

const engine::EnumNames<ButtonID>& NamesOf(ButtonID) {
  using E = ButtonID;
  // Values must stay unique within a table, since NameOf stops at the first match and a second row
  // for the same value would never be reached.
  static const engine::EnumNames<E> n{{"GetCoin", E::GetCoin},
                                      {"GetDiamond", E::GetDiamond},
                                      {"OpenSetting", E::OpenSetting},
                                      {"OpenSkinShop", E::OpenSkinShop},
                                      {"Close", E::Close},
                                      {"LoseIt", E::LoseIt},
                                      {"Revive", E::Revive},
                                      {"X2Reward", E::X2Reward},
                                      {"GetSkin", E::GetSkin},
                                      {"SkipLevel", E::SkipLevel},
                                      {"Replay", E::Replay},
                                      {"Home", E::Home},
                                      {"GetMore", E::GetMore},
                                      {"Play", E::Play},
                                      {"OpenSelectLevel", E::OpenSelectLevel},
                                      {"SelectLevel", E::SelectLevel},
                                      {"DecorCity", E::DecorCity},
                                      {"SkinAds", E::SkinAds},
                                      {"SkinCoin", E::SkinCoin},
                                      {"SkinDaily", E::SkinDaily},
                                      {"BuyItem", E::BuyItem},
                                      {"SelectItem", E::SelectItem},
                                      {"OpenLotteryAds", E::OpenLotteryAds},
                                      {"OpenLotteryFree", E::OpenLotteryFree}};
  return n;
}

}  // namespace game::AnalyticID
