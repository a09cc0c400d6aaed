#pragma once
// The skin shop ("Popups/SkinPopup"): a large preview of the hero (or the car) over tabbed
// pages of cards. The skin page holds the advertisement, coin and daily categories of the
// remote skinConfig; the car page the ten cars. Tapping a card previews it and wears it when
// owned; its purchase control buys it. The shop's advertisement button pays skinConfig.coinAds
// coins through the currency bar.
//
// Opened with no parameters from the home screen and the in-game menus.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/SingletonUI.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinShopItem.h"
#include "skins/TabObjectUI.h"

namespace game {
struct SkinConfig;
}

namespace game::skins {

class ShopSkinMenu : public SingletonUI<ShopSkinMenu> {
 public:
  static constexpr const char* kIdentifier = "Popups/SkinPopup";
  static constexpr int kPageCount = 3;
  static constexpr float kScaleInSeconds = 0.5f;
  static constexpr float kIdleAfterSeconds = 4;

  engine::Ref<engine::Transform> popup;              // the panel that scales in
  engine::Ref<engine::Transform> coinAdsTf;          // where paid coins fly from
  engine::Ref<engine::Button> coinAdsBtn;            // PressedCoinAdsBtn
  engine::Ref<engine::Text> coinAdsTxt;              // "+coinAds"
  engine::Ref<engine::Button> backBtn;               // PressedBackBtn
  std::vector<engine::Ref<TabObjectUI>> tabObjects;  // one per shop type
  std::vector<engine::Ref<engine::Button>> tabButtons;
  std::vector<engine::Ref<engine::GameObject>> contents;  // the card page of each shop type
  engine::Ref<engine::Transform> content;                 // the scroll view's content
  engine::Ref<engine::Transform> fakeContent;             // hidden parking for surplus pages
  engine::Ref<engine::ScrollRect> scrollView;             // back to the top on a tab press
  std::vector<engine::Ref<SkinShopItem>> listAdsItems;
  std::vector<engine::Ref<SkinShopItem>> listCoinItems;
  std::vector<engine::Ref<SkinShopItem>> listDailyItems;
  std::vector<engine::Ref<SkinShopItem>> listCarItems;
  engine::Ref<engine::GameObject> skeletonContent;  // the hero preview area
  engine::Ref<engine::GameObject> spriteContent;    // the car preview area
  engine::Ref<engine::SkeletonAnimation> skinPreview;
  engine::Ref<engine::SkeletonAnimation> carPreview;
  engine::Ref<engine::Text> nameTxt;
  engine::Ref<engine::Animator> skinChangeEff;  // the sparkle, trigger "changeSkin"
  std::vector<std::string> listSkinCar;         // card sprite of each car id

  // What the preview shows, and the card tapped last, per shop type.
  int skinIndex = 0;
  int carIndex = 0;
  int currentSkinShopPick = 0;
  int currentCarPick = 0;
  SkinPlayerType skinPlayerType = SkinPlayerType::Ads;
  SkinShopType skinShopType = SkinShopType::Skin;
  int currentTab = 0;
  // The numbers printed on advertisement and daily cards (rebuilt at each showing).
  std::vector<int> listSkinPrize = SkinCatalog::defaultListSkinPrize;

  void Awake() override;
  void Init(const Params& params) override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  void PressedTabBtn(int index);
  // Previews an id of a shop type and has the cards refresh.
  void CheckSkin(int id, SkinShopType type);
  void BuySuccess();
  void PressedCoinAdsBtn();
  void PressedBackBtn();

  int PreviewIndex(SkinShopType type) const {
    return type == SkinShopType::Car ? carIndex : skinIndex;
  }
  int CurrentPick(SkinShopType type) const {
    return type == SkinShopType::Car ? currentCarPick : currentSkinShopPick;
  }
  void SetCurrentPick(SkinShopType type, int id);
  // The coin price of a skin or a car; -1 when the configuration has none for it.
  int PriceOf(int id, SkinShopType type) const;
  const SkinConfig& config() const;

  template <class B>
  static void Reflect(B& b) {
    BaseUIMenu::Reflect(b);
    b.Field("popup", &ShopSkinMenu::popup);
    b.Field("coinAdsTf", &ShopSkinMenu::coinAdsTf);
    b.Field("coinAdsBtn", &ShopSkinMenu::coinAdsBtn);
    b.Field("coinAdsTxt", &ShopSkinMenu::coinAdsTxt);
    b.Field("backBtn", &ShopSkinMenu::backBtn);
    b.Field("tabObjects", &ShopSkinMenu::tabObjects);
    b.Field("tabButtons", &ShopSkinMenu::tabButtons);
    b.Field("contents", &ShopSkinMenu::contents);
    b.Field("content", &ShopSkinMenu::content);
    b.Field("fakeContent", &ShopSkinMenu::fakeContent);
    b.Field("scrollView", &ShopSkinMenu::scrollView);
    b.Field("listAdsItems", &ShopSkinMenu::listAdsItems);
    b.Field("listCoinItems", &ShopSkinMenu::listCoinItems);
    b.Field("listDailyItems", &ShopSkinMenu::listDailyItems);
    b.Field("listCarItems", &ShopSkinMenu::listCarItems);
    b.Field("skeletonContent", &ShopSkinMenu::skeletonContent);
    b.Field("spriteContent", &ShopSkinMenu::spriteContent);
    b.Field("skinPreview", &ShopSkinMenu::skinPreview);
    b.Field("carPreview", &ShopSkinMenu::carPreview);
    b.Field("nameTxt", &ShopSkinMenu::nameTxt);
    b.Field("skinChangeEff", &ShopSkinMenu::skinChangeEff);
    b.Field("listSkinCar", &ShopSkinMenu::listSkinCar);
  }

 protected:
  void OnClosed() override;

 private:
  void ParkSurplusPages();
  void GiveCardsData(int tab);
  void RefreshPreview();
  void IdleCycle();
};

}  // namespace game::skins
