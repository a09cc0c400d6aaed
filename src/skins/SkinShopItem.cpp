/*
 * Fills one shop card, keeps its look in step with what the player owns, and turns taps into
 * previewing, wearing or buying. SetData runs once per card and stores the id the other steps work
 * with. ItemClick moves the shop's pick to this card, then wears an owned item or starts the coin
 * or advertisement purchase; both purchases end in Unlock. Unlock posts UpdateShopSkin, which
 * sends enabled cards back to Refresh, where lock, frame and background are worked out anew.
 */
#include "skins/SkinShopItem.h"

#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"
#include "skins/MixSkinManager.h"
#include "skins/ShopSkinMenu.h"

namespace game::skins {

namespace {
void Shot(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot(name);
}
// Both overloads accept null, so an unset reference is skipped; the Button one switches the whole
// object, not just its interactable flag.
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void SetActive(engine::Button* b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
}  // namespace

// Looked up through the parents on each call, and null when the card sits under no shop, so
// callers test the result.
ShopSkinMenu* SkinShopItem::Menu() const {
  return gameObject().GetComponentInParent<ShopSkinMenu>();
}

void SkinShopItem::Awake() {
  auto bind = [this](engine::Ref<engine::Button>& b, bool isBuySkin) {
    if (engine::Button* button = b.Get())
      button->onClick.AddListener([this, isBuySkin] { ItemClick(isBuySkin); }, *this);
  };
  bind(button, false);
  bind(buyCoinBtn, true);
  bind(buyAdsBtn, true);
  bind(dailyRewardBtn, true);
  engine::Ref<SkinShopItem> self(this);
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(
        EventID::UpdateShopSkin,
        [self](const std::any&) {
          // A disabled card skips the event, because OnEnable refreshes it before it is seen
          // again.
          if (self && self->isActiveAndEnabled()) self->Refresh();
        },
        LifetimeToken());
}

void SkinShopItem::OnEnable() { Refresh(); }

// Reports only the first unset reference, in table order; `message` is filled even when the check
// passes, so the return value decides.
bool SkinShopItem::CheckReferences(std::string& field, std::string& message) const {
  message = "a shop card needs this control";
  struct Need {
    bool set;
    const char* name;
  } needs[] = {
      {button.Get() != nullptr, "button"},
      {characterContent.Get() != nullptr, "characterContent"},
      {characterView.Get() != nullptr, "characterView"},
      {carContent.Get() != nullptr, "carContent"},
      {carImage.Get() != nullptr, "carImage"},
      {bg.Get() != nullptr, "bg"},
      {frameImage.Get() != nullptr, "frameImage"},
      {lockObject.Get() != nullptr, "lockObject"},
      {prizeTxt.Get() != nullptr, "prizeTxt"},
      {buyCoinBtn.Get() != nullptr, "buyCoinBtn"},
      {buyAdsBtn.Get() != nullptr, "buyAdsBtn"},
      {dailyRewardBtn.Get() != nullptr, "dailyRewardBtn"},
      {listBtnParent.Get() != nullptr, "listBtnParent"},
  };
  for (const Need& n : needs)
    if (!n.set) {
      field = n.name;
      return false;
    }
  return true;
}

bool SkinShopItem::SetData(int id, SkinPlayerType playerType, SkinShopType shopType,
                           const std::string& number, bool buyable) {
  // Must come before any write, so a card that already has data keeps its id, price and controls
  // untouched.
  if (!blank()) return false;
  idSkin = id;
  skinPlayerType = playerType;
  skinShopType = shopType;
  if (engine::Text* t = prizeTxt.Get()) t->SetText(number);
  bool car = shopType == SkinShopType::Car;
  SetActive(characterContent.Get(), !car);
  SetActive(carContent.Get(), car);
  if (car) {
    ShopSkinMenu* menu = Menu();
    // The cast turns a negative id into a huge index, so one bound check covers both ends; an id
    // outside the list leaves the image's sprite as it was.
    if (engine::Image* img = carImage.Get();
        img && menu && static_cast<size_t>(id) < menu->listSkinCar.size())
      img->sprite = menu->listSkinCar[static_cast<size_t>(id)];
  } else if (shownId_ != id) {
    // The card's hero keeps this pose; it is posed once here, not every frame.
    MixSkinManager::SetSkinSkeletonUI(characterView.Get(), SkinCatalog::SkinName(id));
    shownId_ = id;
  }
  // At most one of the three controls shows: a Coin card with `buyable` true gets only buyCoinBtn,
  // and with `buyable` false none.
  SetActive(buyAdsBtn.Get(), buyable && playerType == SkinPlayerType::Ads);
  SetActive(buyCoinBtn.Get(), buyable && playerType == SkinPlayerType::Coin);
  SetActive(dailyRewardBtn.Get(), buyable && playerType == SkinPlayerType::Daily);
  // Needs idSkin and skinShopType already stored, since Refresh leaves a blank card alone.
  Refresh();
  return true;
}

// Read from UserConfig each time rather than cached, so a purchase counts at once. The shop type
// picks the list to ask: owning skin 3 says nothing about car 3.
bool SkinShopItem::Unlocked() const {
  const UserConfig& user = UserConfig::Instance();
  return skinShopType == SkinShopType::Car ? user.CheckCarUnlock(idSkin)
                                           : user.CheckSkinUnlock(idSkin);
}

void SkinShopItem::Refresh() {
  ShopSkinMenu* menu = Menu();
  if (blank() || !menu) return;
  bool unlocked = Unlocked();
  SetActive(lockObject.Get(), !unlocked);
  SetActive(listBtnParent.Get(), !unlocked);
  bool car = skinShopType == SkinShopType::Car;
  bool picked = menu->CurrentPick(skinShopType) == idSkin;
  // A picked card is framed only when owned, so a tapped locked card changes its background but
  // gets no frame. Any other card is framed while it is the shop's preview.
  SetActive(frameImage.Get(), picked ? unlocked : menu->PreviewIndex(skinShopType) == idSkin);
  if (engine::Image* back = bg.Get()) {
    const std::string& look = picked ? (car ? selectedCarSprite : selectedSkinSprite)
                                     : (car ? lockCarSprite : lockSprite);
    // An empty sprite name keeps the current background instead of blanking it.
    if (!look.empty()) back->sprite = look;
  }
}

// Pick and preview move to the card before ownership is tested, so a locked item can be looked at
// without buying it.
void SkinShopItem::ItemClick(bool isBuySkin) {
  ShopSkinMenu* menu = Menu();
  if (blank() || !menu) return;
  Shot("Click");
  menu->SetCurrentPick(skinShopType, idSkin);
  menu->skinPlayerType = skinPlayerType;
  menu->CheckSkin(idSkin, skinShopType);
  // Leaves before the wearing code below in every case, since a purchase that succeeds already
  // wears the item in Unlock.
  if (!Unlocked()) {
    if (!isBuySkin) return;
    if (skinPlayerType == SkinPlayerType::Coin) CoinPurchase();
    if (skinPlayerType == SkinPlayerType::Ads) AdsPurchase();
    return;  // a daily card's control starts nothing
  }
  UserConfig& user = UserConfig::Instance();
  bool car = skinShopType == SkinShopType::Car;
  car ? user.CurrentCarUsing.Set(idSkin) : user.CurrentSkinUsing.Set(idSkin);
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateSkin);
  TrackingManager::Track(car ? "car_tracking" : "skin_tracking",
                         {{"use_skin", std::to_string(idSkin)}});
}

// Relies on ItemClick having ruled out an owned card. Without a menu the price becomes -1 and
// nothing is bought. With a price of 500, 499 coins stop here and exactly 500 pass, leaving 0.
void SkinShopItem::CoinPurchase() {
  ShopSkinMenu* menu = Menu();
  int price = menu ? menu->PriceOf(idSkin, skinShopType) : -1;
  UserConfig& user = UserConfig::Instance();
  if (price < 0 || user.Coin() < price) return;
  // Coins are taken before the events go out, so listeners read the new balance.
  user.Coin.Set(user.Coin() - price);
  if (auto* channel = world().Get<EventDispatcher>()) {
    channel->Post(EventID::UpdateCoin);
    channel->Post(EventID::UpdateData);
  }
  Unlock();
}

void SkinShopItem::AdsPurchase() {
  API* api = API::Instance();
  if (!api) return;
  bool car = skinShopType == SkinShopType::Car;
  rewardSkinPlaceID =
      car ? AnalyticID::RewardPlaceID::UnlockCar : AnalyticID::RewardPlaceID::UnlockSkin;
  // The result may arrive after the card is gone, so the callback holds a Ref and tests it instead
  // of using a bare `this`.
  engine::Ref<SkinShopItem> self(this);
  api->ShowReward(
      [self](bool done) {
        // Ownership is asked again because the item may have been unlocked while the advertisement
        // ran; a second Unlock would repeat the sound, events and tracking.
        if (done && self && !self->Unlocked()) self->Unlock();
      },
      rewardSkinPlaceID);
}

// Ownership and the worn id are stored before anything is posted, because Refresh on this and
// other cards reads them while handling UpdateShopSkin.
void SkinShopItem::Unlock() {
  UserConfig& user = UserConfig::Instance();
  bool car = skinShopType == SkinShopType::Car;
  if (car) {
    user.AddCarUnlocked(idSkin);
    user.CurrentCarUsing.Set(idSkin);
    Shot("CarHorn");
  } else {
    Shot("PlayerYeah");
    user.AddSkinUnlocked(idSkin);
    user.CurrentSkinUsing.Set(idSkin);
  }
  TrackUnlock();
  if (auto* channel = world().Get<EventDispatcher>()) {
    channel->Post(EventID::UpdateSkin);
    channel->Post(EventID::UpdateShopSkin);
  }
  // The car preview has no cheer; the sparkle and the hero's cheer are the skin's.
  if (ShopSkinMenu* menu = Menu(); menu && (!car || skinPlayerType == SkinPlayerType::Coin))
    menu->BuySuccess();
}

// Sends three separate events under one name, each with a single parameter: for skin 12, use_skin,
// then unlock_skin, then unlock_skin_shop, all with value "12".
void SkinShopItem::TrackUnlock() const {
  const char* name = skinShopType == SkinShopType::Car ? "car_tracking" : "skin_tracking";
  std::string id = std::to_string(idSkin);
  for (const char* what : {"use_skin", "unlock_skin", "unlock_skin_shop"})
    TrackingManager::Track(name, {{what, id}});
}

}  // namespace game::skins
