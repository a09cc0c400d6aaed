/*
 * Fills one variant card and turns its button clicks into purchases or placements. Init copies in
 * the ids, price and state that the click handlers later read, so it has to run before the card is
 * clicked. Both handlers end in Place, which writes the choice to UserConfig, announces it on the
 * event bus and then restyles the card. Coin and diamond purchases get there at once; an
 * advertisement gets there from its callback, if that reports success.
 */
#include "decor/DecorItemUi.h"

#include "decor/DecorCityUI.h"
#include "decor/DecorLooks.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/API.h"
#include "shell/AnalyticID.h"
#include "shell/AudioManager.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/ToastMgr.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"

namespace game::decor {

namespace {
// In a purchase this runs after the funds check, so a refused one leaves the hint up. Repeated
// calls just store the same 1 again.
void FinishTutorial() {
  UserConfig::Instance().IsTutDecor.Set(1);
  if (auto* ui = DecorCityUI::Instance()) ui->HideTutorial();
}
}  // namespace

void DecorItemUi::Awake() {
  // The listeners hold a Ref instead of a bare this and test it on each click, so a click that
  // outlives the card does nothing.
  engine::Ref<DecorItemUi> self(this);
  if (engine::Button* b = btnBuy.Get())
    b->onClick.AddListener([self] {
      if (self) self->PressedBuyBtn();
    });
  if (engine::Button* b = btnSelect.Get())
    b->onClick.AddListener([self] {
      if (self) self->PressedSelectBtn();
    });
}

void DecorItemUi::Init(int area, int slot, int variant, ePriceItemDecorType type, int cost,
                       eStateDecorItemUI cardState, int stars) {
  IDArea = area;
  IDType = slot;
  ID = variant;
  priceType = type;
  price = cost;
  starCount = stars;
  state = cardState;

  // A Lock card priced 0 counts as free: it gets the select control, and its state stays Lock, so
  // PressedSelectBtn does not take it for one already placed.
  bool locked = state == eStateDecorItemUI::Lock && price > 0;
  SetShown(btnBuy, locked);
  SetShown(btnSelect, !locked);
  SetShown(btnSelected, state == eStateDecorItemUI::Selected);
  if (engine::Text* t = selectTxt.Get())
    t->SetText(state == eStateDecorItemUI::Selected ? "SELECTED" : "SELECT");
  if (locked) {
    SetShown(priceTxt, type != ePriceItemDecorType::RewardAds);
    if (engine::Text* t = priceTxt.Get()) t->SetText(std::to_string(price));
    SetShown(coin, type == ePriceItemDecorType::Coin);
    SetShown(diamond, type == ePriceItemDecorType::Diamond);
    SetShown(rewardAds, type == ePriceItemDecorType::RewardAds);
  }
  if (engine::Text* t = starCountTxt.Get()) t->SetText(std::to_string(starCount));

  const DecorCatalog* catalog =
      GameManager::Instance() ? GameManager::Instance()->decorCatalog() : nullptr;
  const DecorItemData* data = catalog ? catalog->Slot(area, slot) : nullptr;
  const ItemInfo* info = catalog ? catalog->Variant(area, slot, variant) : nullptr;
  if (engine::Image* i = icon.Get()) {
    i->sprite = info ? DecorCatalog::SpritePath(area, info->ID) : std::string();
    i->preserveAspect = true;
    float scale = data ? data->sizeIconUI : 1;
    i->transform().SetLocalScale({scale, scale});
  }
}

void DecorItemUi::PressedBuyBtn() {
  UserConfig& user = UserConfig::Instance();
  switch (priceType) {
    case ePriceItemDecorType::Coin:
      // Only a balance below the price is refused: with a price of 100, 99 coins fail and exactly
      // 100 pass.
      if (user.Coin() < price) return ToastMgr::Show(kNotEnoughCoin);
      FinishTutorial();
      UserInfoPanel::AddGoldTo(world(), -price, nullptr);
      return Place(true);
    case ePriceItemDecorType::Diamond:
      if (user.Diamond() < price) return ToastMgr::Show(kNotEnoughDiamond);
      FinishTutorial();
      UserInfoPanel::AddDiamondTo(world(), -price, nullptr);
      return Place(true);
    case ePriceItemDecorType::RewardAds: {
      API* api = API::Instance();
      if (!api) return;
      engine::Ref<DecorItemUi> self(this);
      // The advertisement does not finish the tutorial: the hint stays until a coin, diamond
      // or free choice.
      api->ShowReward(
          [self](bool done) {
            if (done && self) self->Place(true);
          },
          AnalyticID::RewardPlaceID::UnlockDecor);
      return;
    }
  }
}

void DecorItemUi::PressedSelectBtn() {
  if (state == eStateDecorItemUI::Selected) return;  // already in the street
  FinishTutorial();
  PlayShot("MapClickUI");
  Place(false);
}

void DecorItemUi::Place(bool bought) {
  UserConfig& user = UserConfig::Instance();
  // Stored before the slot hears of it, so the area's completion test sees the new variant.
  user.AddItemDecorUsing(IDArea, IDType, ID);
  if (bought) user.UnlockItemArea(IDArea, IDType, ID);
  if (auto* bus = world().Get<engine::EventBus>()) {
    // Emit passes only the event's name, so the ids have to be in the data group before it runs.
    bus->SetDataGroup(EventVariables::SelectItem, {IDArea, IDType, ID});
    bus->Emit(EventVariables::SelectItem);
  }
  // Comes after the event, so the card still ends as Selected if a listener reset it through
  // MarkOwned.
  MarkPlaced();
  if (bought)
    if (auto* ui = DecorCityUI::Instance())
      ui->AddStar(starCount, icon ? &icon->transform() : &transform());
}

void DecorItemUi::MarkPlaced() {
  state = eStateDecorItemUI::Selected;
  SetShown(btnBuy, false);
  SetShown(btnSelect, true);
  SetShown(btnSelected, true);
}

// Leaves btnBuy and btnSelect as they are, so it suits only a card that already shows its select
// control.
void DecorItemUi::MarkOwned() {
  state = eStateDecorItemUI::Unlock;
  SetShown(btnSelected, false);
  if (engine::Text* t = selectTxt.Get()) t->SetText("SELECT");
}

}  // namespace game::decor
