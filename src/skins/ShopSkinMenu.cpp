/*
 * Runs the shop popup: wires its buttons, fills the cards from the remote configuration and the
 * fixed car tables, and drives the large preview. Init has to build listSkinPrize and arrange the
 * pages before it opens the first tab, because PressedTabBtn leads through GiveCardsData, which
 * prints those numbers, to CheckSkin, which redraws the preview and posts UpdateShopSkin. Beside
 * that path a timer named "Idle" keeps the hero moving until BuySuccess or closing cancels it.
 * Animation and advertisement callbacks hold a Ref to the menu and test it before use.
 */
#include "skins/ShopSkinMenu.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/RemoteConfigStore.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "skins/MixSkinManager.h"

namespace game::skins {

namespace tw = engine::tween;

namespace {
// config() returns a reference, so its fallback needs static storage; a temporary would dangle.
const SkinConfig kNoConfig{};

// In a world without a dispatcher the event is dropped silently.
void Post(engine::World& world, EventID id) {
  if (auto* channel = world.Get<EventDispatcher>()) channel->Post(id);
}

// A number the list does not have becomes empty text, so a short price list is never read past its
// end.
std::string Number(const std::vector<int>& list, size_t i) {
  return i < list.size() ? std::to_string(list[i]) : std::string();
}
}  // namespace

const SkinConfig& ShopSkinMenu::config() const {
  const RemoteConfigStore* store = RemoteConfigStore::Instance();
  return store ? store->skinConfig : kNoConfig;
}

void ShopSkinMenu::Awake() {
  SingletonUI<ShopSkinMenu>::Awake();
  auto bind = [this](engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(fn), *this);
  };
  bind(coinAdsBtn, [this] { PressedCoinAdsBtn(); });
  bind(backBtn, [this] { PressedBackBtn(); });
  // Each listener keeps its own copy of i, because the loop variable is gone by the time a tab is
  // clicked.
  for (size_t i = 0; i < tabButtons.size(); ++i)
    bind(tabButtons[i], [this, i] { PressedTabBtn(static_cast<int>(i)); });
}

// Stops at the first missing control and names it in field. coinAdsBtn, coinAdsTf, coinAdsTxt,
// scrollView and skinChangeEff are not checked, so code that uses them must keep testing for null.
bool ShopSkinMenu::CheckReferences(std::string& field, std::string& message) const {
  message = "the shop needs this control";
  auto missing = [&](bool set, const char* name) {
    if (!set) field = name;
    return !set;
  };
  if (missing(popup.Get(), "popup") || missing(content.Get(), "content") ||
      missing(fakeContent.Get(), "fakeContent") || missing(backBtn.Get(), "backBtn") ||
      missing(skinPreview.Get(), "skinPreview") || missing(carPreview.Get(), "carPreview") ||
      missing(nameTxt.Get(), "nameTxt") || missing(skeletonContent.Get(), "skeletonContent") ||
      missing(spriteContent.Get(), "spriteContent"))
    return false;
  // One tab and one page for each shop type (skins, cars).
  const size_t types = 2;
  auto listed = [&](const auto& list, const char* name) {
    // Two entries are the minimum, not the exact size. A third is accepted, but it must name an
    // object too, and PressedTabBtn treats each index above 0 as cars.
    if (list.size() < types) {
      field = name;
      message = "needs one entry per shop type (skins, cars)";
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i)
      if (!list[i].Get()) {
        field = std::string(name) + "/" + std::to_string(i);
        message = "names no object of the right kind";
        return false;
      }
    return true;
  };
  if (!listed(tabObjects, "tabObjects") || !listed(tabButtons, "tabButtons") ||
      !listed(contents, "contents"))
    return false;
  // Empty card lists pass, since GiveCardsData walks whatever they hold. Only an unset entry
  // fails: the third coin card is reported as "listCoinItems/2".
  for (auto* list : {&listAdsItems, &listCoinItems, &listDailyItems, &listCarItems})
    for (size_t i = 0; i < list->size(); ++i)
      if (!(*list)[i].Get()) {
        field = (list == &listAdsItems     ? "listAdsItems/"
                 : list == &listCoinItems  ? "listCoinItems/"
                 : list == &listDailyItems ? "listDailyItems/"
                                           : "listCarItems/") +
                std::to_string(i);
        message = "names no SkinShopItem";
        return false;
      }
  return true;
}

void ShopSkinMenu::Init(const Params& params) {
  SingletonUI<ShopSkinMenu>::Init(params);
  // Set-up: the advertisement preview type, the first tab, the panel popping in.
  skinPlayerType = SkinPlayerType::Ads;
  for (size_t i = 0; i < tabObjects.size(); ++i)
    if (TabObjectUI* tab = tabObjects[i].Get()) i == 0 ? tab->Select() : tab->Unselect();
  if (engine::Transform* panel = popup.Get()) {
    // A tween left from an earlier showing would go on writing the scale, so it is killed before
    // the panel shrinks to 0.
    tw::Kill(*panel);
    panel->SetLocalScale({0, 0});
    tw::Scale(*panel, 1.0f, kScaleInSeconds).SetEase(engine::Ease::OutBack);
  }
  if (engine::Text* t = coinAdsTxt.Get()) t->SetText("+" + std::to_string(config().coinAds));

  // 1. The numbers of the advertisement and daily cards, and the pages.
  listSkinPrize = SkinCatalog::BuildListSkinPrize(config().listPrize);
  ParkSurplusPages();
  // 2. The preview and the picks start at what the player wears.
  const UserConfig& user = UserConfig::Instance();
  // PressedTabBtn sets the preview ids again through CheckSkin but leaves the picks alone, so the
  // picks get their starting values only here.
  skinIndex = currentSkinShopPick = user.CurrentSkinUsing();
  carIndex = currentCarPick = user.CurrentCarUsing();
  // 3.
  currentTab = -1;
  PressedTabBtn(0);
  if (API* api = API::Instance()) api->HideBanner();
  // The coins the player pays with stay in sight.
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  // A timer still pending from an earlier showing would start a second idle chain beside the new
  // one.
  CancelInvoke("Idle");
  Invoke("Idle", kIdleAfterSeconds, [this] { IdleCycle(); });
}

void ShopSkinMenu::OnClosed() {
  CancelInvoke("Idle");
  if (API* api = API::Instance()) api->ShowBanner(AnalyticID::BannerPosition::Bottom);
}

// Keeps kPageCount children under the scroll content and moves the rest, switched off, to
// fakeContent. Parked pages go back first, so a second call sorts the full set again.
void ShopSkinMenu::ParkSurplusPages() {
  engine::Transform* scroll = content.Get();
  engine::Transform* parking = fakeContent.Get();
  if (!scroll || !parking) return;
  while (parking->childCount() > 0) parking->GetChild(0)->SetParent(scroll, false);
  // Taking a child out moves the later ones down, so the same index is read each time: with five
  // pages, index 3 is moved twice and three pages stay.
  while (scroll->childCount() > kPageCount) {
    engine::Transform* page = scroll->GetChild(kPageCount);
    page->gameObject().SetActive(false);
    page->SetParent(parking, false);
  }
}

// Pressing the open tab again runs all the steps, so a skin that was only previewed gives way to
// the one the player wears. The index is checked against contents, so a surplus button does
// nothing.
void ShopSkinMenu::PressedTabBtn(int index) {
  if (index < 0 || index >= static_cast<int>(contents.size())) return;
  // 1. The old tab and page off, the new ones on, and the matching preview area.
  for (size_t i = 0; i < contents.size(); ++i) {
    bool on = static_cast<int>(i) == index;
    if (engine::GameObject* page = contents[i].Get()) page->SetActive(on);
    if (i < tabObjects.size())
      if (TabObjectUI* tab = tabObjects[i].Get()) on ? tab->Select() : tab->Unselect();
  }
  currentTab = index;
  if (engine::ScrollRect* scroll = scrollView.Get()) scroll->SetNormalizedPosition({0, 1});
  SkinShopType type = index == 0 ? SkinShopType::Skin : SkinShopType::Car;
  if (engine::GameObject* g = skeletonContent.Get()) g->SetActive(type == SkinShopType::Skin);
  if (engine::GameObject* g = spriteContent.Get()) g->SetActive(type == SkinShopType::Car);
  // 2. Back to what the player wears.
  const UserConfig& user = UserConfig::Instance();
  int current = type == SkinShopType::Skin ? user.CurrentSkinUsing() : user.CurrentCarUsing();
  // 3.–4.
  GiveCardsData(index);
  // The cards have their data before CheckSkin posts UpdateShopSkin, so handlers of that event
  // find them filled.
  CheckSkin(current, type);
}

// Fills only cards that still report blank(), so reopening a tab leaves the others alone. Coin
// cards find their number by skin id, advertisement and daily cards by position: a first coin card
// with id 5 prints listPrize[5], while the first advertisement card prints listSkinPrize[0], which
// is 0.
void ShopSkinMenu::GiveCardsData(int tab) {
  const SkinConfig& cfg = config();
  if (tab != 0) {
    for (size_t i = 0; i < listCarItems.size(); ++i) {
      SkinShopItem* card = listCarItems[i].Get();
      if (!card || !card->blank()) continue;
      if (i >= SkinCatalog::skinCar.size()) {
        card->gameObject().SetActive(false);  // more cards than cars
        continue;
      }
      // The position of the card decides how it is unlocked: card 3 is the last advertisement
      // card, and card 4 is the first coin card and prints 2000.
      SkinPlayerType how = static_cast<int>(i) < SkinCatalog::kAdsCarCards ? SkinPlayerType::Ads
                                                                           : SkinPlayerType::Coin;
      card->SetData(SkinCatalog::skinCar[i], how, SkinShopType::Car,
                    Number(SkinCatalog::listCarPrize, i));
    }
    return;
  }
  if (!RemoteConfigStore::Instance()) {
    // A world without the shell (a tool showing the screen): no category has ids.
    engine::Debug::LogWarning("Skin shop: no remote configuration; the skin cards stay hidden");
    for (auto* list : {&listAdsItems, &listCoinItems, &listDailyItems})
      for (auto& card : *list)
        if (SkinShopItem* c = card.Get()) c->gameObject().SetActive(false);
    return;
  }
  // A card whose remote id is missing or not a skin is hidden; one without a price shows no
  // purchase control. Each is reported once, when its page first opens.
  auto give = [&](std::vector<engine::Ref<SkinShopItem>>& cards, const std::vector<int>& ids,
                  SkinPlayerType how, const char* list) {
    for (size_t i = 0; i < cards.size(); ++i) {
      SkinShopItem* card = cards[i].Get();
      // A hidden card stays blank, so without the activeSelf() test each press of the tab would
      // log its error again.
      if (!card || !card->blank() || !card->gameObject().activeSelf()) continue;
      std::string where = "skinConfig." + std::string(list) + "[" + std::to_string(i) + "]";
      // The size test comes first, so ids[i] is read only when it exists. An id of 24 fails
      // ValidSkin.
      if (i >= ids.size() || !SkinCatalog::ValidSkin(ids[i])) {
        engine::Debug::LogError(i >= ids.size()
                                    ? "Skin shop: " + where + " is missing; the card is hidden"
                                    : "Skin shop: " + where + " = " + std::to_string(ids[i]) +
                                          " is no skin (0..23); the card is hidden");
        card->gameObject().SetActive(false);
        continue;
      }
      int id = ids[i];
      std::string number = how == SkinPlayerType::Coin ? Number(cfg.listPrize, size_t(id))
                                                       : Number(listSkinPrize, i);
      // PriceOf answers -1 for a missing price, so a configured price of 0 still counts as
      // buyable. The other categories need no coin price.
      bool buyable = how != SkinPlayerType::Coin || PriceOf(id, SkinShopType::Skin) >= 0;
      if (!buyable)
        engine::Debug::LogError("Skin shop: skinConfig.listPrize has no price for skin " +
                                std::to_string(id) + "; its card cannot be bought");
      card->SetData(id, how, SkinShopType::Skin, number, buyable);
    }
  };
  give(listAdsItems, cfg.skinCommonDefaults1, SkinPlayerType::Ads, "skinCommonDefaults1");
  give(listCoinItems, cfg.skinCommonDefaults2, SkinPlayerType::Coin, "skinCommonDefaults2");
  give(listDailyItems, cfg.skinCommonDefaults3, SkinPlayerType::Daily, "skinCommonDefaults3");
}

// Callers must test for a negative result before they treat it as a cost.
int ShopSkinMenu::PriceOf(int id, SkinShopType type) const {
  const std::vector<int>& prices =
      type == SkinShopType::Car ? SkinCatalog::listCarPrize : config().listPrize;
  if (id < 0 || static_cast<size_t>(id) >= prices.size()) return -1;
  return prices[static_cast<size_t>(id)];
}

void ShopSkinMenu::SetCurrentPick(SkinShopType type, int id) {
  (type == SkinShopType::Car ? currentCarPick : currentSkinShopPick) = id;
}

// The id and type are stored first because RefreshPreview takes no arguments and reads them from
// the members. The event goes out last, when the preview is already up to date.
void ShopSkinMenu::CheckSkin(int id, SkinShopType type) {
  skinIndex = carIndex = id;
  skinShopType = type;
  RefreshPreview();
  Post(world(), EventID::UpdateShopSkin);
}

void ShopSkinMenu::RefreshPreview() {
  if (skinShopType == SkinShopType::Skin) {
    MixSkinManager::SetSkinSkeletonUI(skinPreview.Get(), SkinCatalog::SkinName(skinIndex));
    const std::vector<std::string>& names = config().listName;
    if (engine::Text* t = nameTxt.Get()) {
      // The remote name list may be shorter than the range of skins. A skin without a name clears
      // the text, so the previous skin's name does not remain.
      bool named = skinIndex >= 0 && static_cast<size_t>(skinIndex) < names.size();
      t->SetText(named ? names[static_cast<size_t>(skinIndex)] : std::string());
    }
  } else {
    MixSkinManager::SetSkinSkeletonUI(carPreview.Get(), SkinCatalog::SkinName(carIndex));
  }
}

// Plays one of two idle animations once, then schedules itself again under "Idle", the name that
// CancelInvoke uses to break the chain. Range(0, 2) gives 0 or 1, so both are equally likely.
void ShopSkinMenu::IdleCycle() {
  engine::Ref<ShopSkinMenu> self(this);
  const char* idle = world().random().Range(0, 2) == 0 ? "Mode_Escape/idle" : "Mode_Escape/idle4";
  MixSkinManager::SetAnimation(skinPreview.Get(), idle, false, 1, [self] {
    // The next pick starts after this frame's callbacks, not inside them.
    if (self)
      self->Invoke("Idle", 0, [s = self] {
        if (s) s->IdleCycle();
      });
  });
}

// After the win animation the preview loops the plain idle and does not return to IdleCycle, so
// the random alternation does not resume from here.
void ShopSkinMenu::BuySuccess() {
  if (engine::Animator* sparkle = skinChangeEff.Get()) {
    sparkle->gameObject().SetActive(true);
    sparkle->SetTrigger("changeSkin");
  }
  // A waiting idle step could otherwise replace the win animation before it ends.
  CancelInvoke("Idle");
  engine::Ref<ShopSkinMenu> self(this);
  MixSkinManager::SetAnimation(skinPreview.Get(), "Mode_Escape/win", false, 1, [self] {
    if (self)
      self->Invoke("Idle", 0, [s = self] {
        if (s) MixSkinManager::SetAnimation(s->skinPreview.Get(), "Mode_Escape/idle", true);
      });
  });
}

void ShopSkinMenu::PressedCoinAdsBtn() {
  API* api = API::Instance();
  if (!api) return;
  engine::Ref<ShopSkinMenu> self(this);
  api->ShowReward(
      [self](bool done) {
        // Pays only when the advertisement reports done and the menu still exists. The amount is
        // read at this moment, not when the button was pressed.
        if (!done || !self) return;
        const engine::Transform* from = self->coinAdsTf.Get();
        UserInfoPanel::AddGoldTo(self->world(), self->config().coinAds, from);
      },
      AnalyticID::RewardPlaceID::AddCoins);
}

void ShopSkinMenu::PressedBackBtn() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("Click");
  Pop();
}

}  // namespace game::skins
