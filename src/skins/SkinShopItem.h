#pragma once
// One card of the skin shop: a skin or a car, its price or the way to get it, and whether the
// player owns it, wears it or is looking at it. A card is blank (idSkin -10) until its tab is
// first opened, then keeps the id and price it was given for its lifetime.
//
// A tap on the card previews it (and wears it when owned); a tap on its purchase control
// buys it: `buyCoinBtn` with coins, `buyAdsBtn` after a rewarded advertisement. The daily
// category's control (`dailyRewardBtn`) only shows where those skins come from.

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/AnalyticID.h"
#include "skins/SkinCatalog.h"

namespace game::skins {

class ShopSkinMenu;

class SkinShopItem : public engine::Component {
 public:
  static constexpr int kBlank = -10;

  engine::Ref<engine::Button> button;  // the card itself: ItemClick(false)
  engine::Ref<engine::GameObject> characterContent;
  engine::Ref<engine::SkeletonAnimation> characterView;
  engine::Ref<engine::GameObject> carContent;
  engine::Ref<engine::Image> carImage;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::GameObject> frameImage;
  std::string lockSprite;          // plain skin card
  std::string selectedSkinSprite;  // the skin card that was tapped last
  std::string selectedCarSprite;
  std::string lockCarSprite;  // plain car card
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::Text> prizeTxt;
  engine::Ref<engine::Button> buyCoinBtn;
  engine::Ref<engine::Button> buyAdsBtn;
  engine::Ref<engine::Button> dailyRewardBtn;
  engine::Ref<engine::GameObject> listBtnParent;

  SkinPlayerType skinPlayerType = SkinPlayerType::Ads;
  SkinShopType skinShopType = SkinShopType::Skin;
  int idSkin = kBlank;
  AnalyticID::RewardPlaceID rewardSkinPlaceID = AnalyticID::RewardPlaceID::UnlockSkin;

  void Awake() override;
  void OnEnable() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // Gives a blank card its skin or car, how it is obtained and the number it prints; false
  // (and nothing changes) once it has data. `buyable` false shows no purchase control (the
  // price is unknown).
  bool SetData(int id, SkinPlayerType playerType, SkinShopType shopType, const std::string& number,
               bool buyable = true);
  bool blank() const { return idSkin == kBlank; }
  // Lock, frame and background for the player's skins and the shop's preview and pick.
  void Refresh();
  // A tap on the card (false) or on its purchase control (true).
  void ItemClick(bool isBuySkin);
  bool Unlocked() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("button", &SkinShopItem::button);
    b.Field("characterContent", &SkinShopItem::characterContent);
    b.Field("characterView", &SkinShopItem::characterView);
    b.Field("carContent", &SkinShopItem::carContent);
    b.Field("carImage", &SkinShopItem::carImage);
    b.Field("bg", &SkinShopItem::bg);
    b.Field("frameImage", &SkinShopItem::frameImage);
    b.Field("lockSprite", &SkinShopItem::lockSprite);
    b.Field("selectedSkinSprite", &SkinShopItem::selectedSkinSprite);
    b.Field("selectedCarSprite", &SkinShopItem::selectedCarSprite);
    b.Field("lockCarSprite", &SkinShopItem::lockCarSprite);
    b.Field("lockObject", &SkinShopItem::lockObject);
    b.Field("prizeTxt", &SkinShopItem::prizeTxt);
    b.Field("buyCoinBtn", &SkinShopItem::buyCoinBtn);
    b.Field("buyAdsBtn", &SkinShopItem::buyAdsBtn);
    b.Field("dailyRewardBtn", &SkinShopItem::dailyRewardBtn);
    b.Field("listBtnParent", &SkinShopItem::listBtnParent);
  }

 private:
  ShopSkinMenu* Menu() const;
  void CoinPurchase();
  void AdsPurchase();
  // Owned now: worn, announced, and the shop told.
  void Unlock();
  void TrackUnlock() const;

  // The shown look was last set for this id (a card poses its hero once, not every frame).
  int shownId_ = kBlank;
};

}  // namespace game::skins
