#pragma once
// One variant card of the decoration panel: the variant's icon, its stars, and either its
// price with a buy control (coins, diamonds or an advertisement) or a select control once it
// is the player's (or free). Buying pays, places the variant, records the purchase and flies
// its stars to the star bar; selecting an owned variant places it and pays nothing.

#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/DecorCatalog.h"

namespace game::decor {

enum class eStateDecorItemUI { Lock = 0, Unlock = 1, Selected = 2 };

class DecorItemUi : public engine::Component {
 public:
  static constexpr const char* kNotEnoughCoin = "Not Enough Coin";
  static constexpr const char* kNotEnoughDiamond = "Not Enough Diamond";

  engine::Ref<engine::Text> priceTxt;
  engine::Ref<engine::Text> selectTxt;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> rewardAds;  // price-kind markers
  engine::Ref<engine::GameObject> diamond;
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Button> btnSelect;
  engine::Ref<engine::GameObject> btnSelected;  // the "placed" mark
  engine::Ref<engine::Text> starCountTxt;

  ePriceItemDecorType priceType = ePriceItemDecorType::Coin;
  int price = 0;
  int starCount = 0;
  int ID = -1;      // variant number, 1-based
  int IDArea = -1;  // area id
  int IDType = -1;  // slot id
  eStateDecorItemUI state = eStateDecorItemUI::Lock;

  void Awake() override;
  // Shows a variant in a state (the card table: which controls, label and markers show).
  void Init(int area, int slot, int variant, ePriceItemDecorType type, int cost,
            eStateDecorItemUI cardState, int stars);
  void PressedBuyBtn();
  void PressedSelectBtn();
  // The card's "placed" look, keeping its label.
  void MarkPlaced();
  // Back to the plain select look of an owned variant (another variant was placed).
  void MarkOwned();

  template <class B>
  static void Reflect(B& b) {
    b.Field("priceTxt", &DecorItemUi::priceTxt);
    b.Field("selectTxt", &DecorItemUi::selectTxt);
    b.Field("icon", &DecorItemUi::icon);
    b.Field("rewardAds", &DecorItemUi::rewardAds);
    b.Field("diamond", &DecorItemUi::diamond);
    b.Field("coin", &DecorItemUi::coin);
    b.Field("btnBuy", &DecorItemUi::btnBuy);
    b.Field("btnSelect", &DecorItemUi::btnSelect);
    b.Field("btnSelected", &DecorItemUi::btnSelected);
    b.Field("starCountTxt", &DecorItemUi::starCountTxt);
  }

 private:
  // What every way of getting the variant ends with.
  void Place(bool bought);
};

}  // namespace game::decor
