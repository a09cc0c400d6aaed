#pragma once
// What a skin is: the hero's skins 0..23 and the getaway car's skins 0..9 (skin 0 and car 0
// are the defaults every player owns), the fixed car prices and card order, the printed
// numbers of the advertisement and daily cards, and the rule every reward that hands out a
// "new skin" draws with. The chest of the in-game menu, the city's chests, the gift boxes and
// the skin-progress reward all call RandomLockedSkin, so they never disagree about which
// skins may be given away.

#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class Random;
}

namespace game {
class UserConfig;
}

namespace game::skins {

enum class SkinShopType { Skin = 0, Car = 1 };
enum class SkinPlayerType { Ads = 0, Coin = 1, Daily = 2, Car = 3 };
enum class eTabSkinShop { Skin = 0, Car = 1, Epic = 2 };

inline const engine::EnumNames<SkinShopType>& NamesOf(SkinShopType) {
  static const engine::EnumNames<SkinShopType> n{{"Skin", SkinShopType::Skin},
                                                 {"Car", SkinShopType::Car}};
  return n;
}
inline const engine::EnumNames<SkinPlayerType>& NamesOf(SkinPlayerType) {
  static const engine::EnumNames<SkinPlayerType> n{{"Ads", SkinPlayerType::Ads},
                                                   {"Coin", SkinPlayerType::Coin},
                                                   {"Daily", SkinPlayerType::Daily},
                                                   {"Car", SkinPlayerType::Car}};
  return n;
}

struct SkinCatalog {
  static constexpr int kSkinCount = 24;  // hero skins 0..23
  static constexpr int kCarCount = 10;   // car skins 0..9
  // Skins that rewards never give: they belong to the shop's own categories.
  static constexpr int kNeverGiven[] = {8, 14, 16};
  // Car prices by car id; eleven values for ten cars, the last one unused.
  static const std::vector<int> listCarPrize;
  // Car ids in card order: cards 0..3 are unlocked by an advertisement, 4..9 by coins.
  static const std::vector<int> skinCar;
  static constexpr int kAdsCarCards = 4;
  // The numbers printed on advertisement and daily cards before the shop first rebuilds them.
  static const std::vector<int> defaultListSkinPrize;

  static bool ValidSkin(int id) { return id >= 0 && id < kSkinCount; }
  static bool ValidCar(int id) { return id >= 0 && id < kCarCount; }
  // The skeleton skin (or car skin) an id wears: its decimal text.
  static std::string SkinName(int id) { return std::to_string(id); }

  // 0 followed by every non-zero remote price, in order: the numbers the advertisement and
  // daily cards print by their position.
  static std::vector<int> BuildListSkinPrize(const std::vector<int>& listPrize);

  // The skins a reward may give: 1..23 but kNeverGiven, not yet owned, in id order.
  static std::vector<int> LockedSkins(const UserConfig& user);
  // The cars a reward may give: 1..9, not yet owned, in id order.
  static std::vector<int> LockedCars(const UserConfig& user);
  // One of LockedSkins picked uniformly; -1 when the player owns them all.
  static int RandomLockedSkin(const UserConfig& user, engine::Random& random);
  // One of LockedCars picked uniformly; -1 when the player owns them all.
  static int RandomLockedCar(const UserConfig& user, engine::Random& random);
};

}  // namespace game::skins
