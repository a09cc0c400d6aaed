/*
 * Drives the city screen from two bus messages and its buttons. A slot message sets ID and IDArea,
 * slides the panel away if it is up, and fills a reusable pool of cards from the catalogue and the
 * player's record; a selection marks the chosen card and closes the panel. Earned stars fly to the
 * bar, where the first landing stores the gain, starts the label count and, at the stage's
 * threshold, schedules the chest. The free chest pays out and then brings in the advertisement
 * chest, which ends by decline or by timer. Tween, advertisement and timer callbacks reach the
 * screen through a Ref that is checked first.
 */
#include "decor/DecorCityUI.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "decor/DecorCityManager.h"
#include "decor/DecorLooks.h"
#include "decor/DecorRules.h"
#include "engine/anim/Tweens.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/LevelEntry.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"
#include "shell/Vibration.h"
#include "skins/MixSkinManager.h"
#include "skins/SkinCatalog.h"

namespace game::decor {

namespace {
// The listener keeps a Ref and a member pointer, not the raw screen, so a click that comes after
// the screen is gone does nothing. A button left unassigned is skipped.
void Bind(const engine::Ref<engine::Button>& button, DecorCityUI& ui, void (DecorCityUI::*fn)()) {
  engine::Ref<DecorCityUI> self(&ui);
  if (engine::Button* b = button.Get())
    b->onClick.AddListener(
        [self, fn] {
          if (DecorCityUI* me = self.Get()) (me->*fn)();
        },
        ui);
}
}  // namespace

void DecorCityUI::Awake() {
  BaseUIMenu::Awake();
  Bind(backBtn, *this, &DecorCityUI::PressedBackBtn);
  Bind(homeBtn, *this, &DecorCityUI::PressedHomeBtn);
  Bind(btnFreeChest, *this, &DecorCityUI::PressedFreeChest);
  Bind(btnAdsChest, *this, &DecorCityUI::PressedAdsChest);
  Bind(btnLoseChest, *this, &DecorCityUI::PressedLoseChest);
  engine::Ref<DecorCityUI> self(this);
  if (auto* bus = world().Get<engine::EventBus>()) {
    // The payload is [slot, area]; an absent value becomes -1, the same value ID and IDArea hold
    // while no slot is open.
    bus->Subscribe(
        EventVariables::LoadItemDecor,
        [self](const std::any&) {
          DecorCityUI* me = self.Get();
          auto* bus = me ? me->world().Get<engine::EventBus>() : nullptr;
          if (!bus) return;
          const auto& data = bus->GetDataGroup(EventVariables::LoadItemDecor);
          me->LoadItemDecor(engine::GroupValue<int>(data, 0, -1),
                            engine::GroupValue<int>(data, 1, -1));
        },
        LifetimeToken());
    // The payload is not read here: the card whose selected button is active is taken as the
    // choice. Cards are marked before the panel closes.
    bus->Subscribe(
        EventVariables::SelectItem,
        [self](const std::any&) {
          DecorCityUI* me = self.Get();
          if (!me) return;
          for (DecorItemUi* card : me->cards())
            if (card->btnSelected && card->btnSelected->activeSelf()) card->MarkOwned();
          me->PressedBackBtn();
        },
        LifetimeToken());
  }
}

// Clearing both ids lets the first slot message through the same-slot test in LoadItemDecor. The
// panel is parked below the screen, so that first opening goes straight to BuildCards.
void DecorCityUI::Init(const Params& params) {
  BaseUIMenu::Init(params);
  IDArea = ID = -1;
  SetShown(objChest, false);
  SetShown(tut2Map, false);
  if (engine::RectTransform* p = popup.Get()) p->SetAnchoredPosition({0, kHiddenY});
  RefreshStarBar(UserConfig::Instance().Star());
}

bool DecorCityUI::CheckReferences(std::string& field, std::string& message) const {
  if (!popup) {
    field = "popup";
    message = "names no object with a RectTransform: the panel cannot slide";
    return false;
  }
  // The template is tested first, so when both are missing the report names cardTemplate.
  if (cardTemplate.empty() || !parent) {
    field = cardTemplate.empty() ? "cardTemplate" : "parent";
    message = "the panel needs a card template and the row the cards go in";
    return false;
  }
  return true;
}

// The pool can be larger than the current slot needs. After a slot with five variants, one with
// three leaves two inactive cards in cards_, and shownCards_ keeps them out of this list.
std::vector<DecorItemUi*> DecorCityUI::cards() const {
  std::vector<DecorItemUi*> out;
  for (int i = 0; i < shownCards_ && static_cast<size_t>(i) < cards_.size(); ++i)
    if (DecorItemUi* c = cards_[static_cast<size_t>(i)].Get()) out.push_back(c);
  return out;
}

// Takes the slot before the area, while catalogue and player lookups take the area first.
void DecorCityUI::LoadItemDecor(int slot, int area) {
  PlayShot("MapShowUI");
  // A repeated message for the open slot plays the sound but leaves the panel alone.
  // PressedBackBtn resets both ids, which is what allows the same slot to be opened again.
  if (slot == ID && area == IDArea) return;
  ID = slot;
  IDArea = area;
  ParkTutorial();
  for (auto& card : cards_)
    if (card) card->gameObject().SetActive(false);
  // From here until BuildCards counts them again, cards() is empty.
  shownCards_ = 0;
  engine::RectTransform* p = popup.Get();
  if (!p) return;
  // An exact comparison is enough to recognise a panel at rest, since it asks for the slide's own
  // end value. At any other height there is no closing slide, and the cards are built at once.
  if (p->anchoredPosition().y != kShownY) return BuildCards();
  // The swap takes two slides of 0.25 s: the panel jumps to 500 and drops to -400, then BuildCards
  // refills it out of sight and raises it to 400.
  p->SetAnchoredPosition({0, kAboveY});
  engine::Ref<DecorCityUI> self(this);
  SlidePanel(kAboveY, kHiddenY, [self] {
    if (DecorCityUI* me = self.Get()) me->BuildCards();
  });
}

void DecorCityUI::SlidePanel(float from, float to, std::function<void()> done) {
  engine::RectTransform* p = popup.Get();
  if (!p) return;
  engine::Ref<engine::RectTransform> target(p);
  auto t = engine::tween::Value(
      world(), from, to, kSlideSeconds,
      [target](float y) {
        if (engine::RectTransform* r = target.Get()) r->SetAnchoredPosition({0, y});
      },
      this);
  t.SetEase(engine::Ease::Linear);
  if (done) t.OnComplete(std::move(done));
}

void DecorCityUI::BuildCards() {
  GameManager* gm = GameManager::Instance();
  const DecorCatalog* catalog = gm ? gm->decorCatalog() : nullptr;
  // Reads the ids at the time of the call, not those of the message that started the slide. With
  // no such slot, the panel stays where it is.
  const DecorItemData* slot = catalog ? catalog->Slot(IDArea, ID) : nullptr;
  if (!slot || !parent) return;
  // The row is reused, so the scroll position left by the previous slot has to be reset.
  if (engine::ScrollRect* s = scroll.Get()) s->SetNormalizedPosition({0, 1});
  if (engine::RectTransform* p = popup.Get()) p->SetAnchoredPosition({0, kHiddenY});
  SlidePanel(kHiddenY, kShownY);
  if (engine::Text* t = titleTxt.Get()) t->SetText(slot->name);
  const UserConfig& user = UserConfig::Instance();
  int n = static_cast<int>(slot->decorItemInfo.size());
  // Variants count from 1 while cards_ and decorItemInfo count from 0: variant 3 uses index 2.
  for (int v = 1; v <= n; ++v) {
    size_t i = static_cast<size_t>(v - 1);
    // Grows the pool only when this slot has more variants than any slot before it; existing cards
    // are initialised again instead.
    if (i >= cards_.size()) {
      auto made = world().resources().Instantiate(cardTemplate.path, parent.Get());
      auto* card = made ? (*made)->GetComponent<DecorItemUi>() : nullptr;
      // Without a DecorItemUi nothing is added to the pool. The loop stops, and shownCards_ keeps
      // the number of variants reached so far.
      if (!card) return;
      cards_.emplace_back(card);
    }
    DecorItemUi* card = cards_[i].Get();
    if (!card) continue;
    card->gameObject().SetActive(true);
    card->transform().SetLocalScale({1, 1});
    const ItemInfo& info = slot->decorItemInfo[i];
    // "In use" has to be asked first, because a variant that is both owned and in use would
    // otherwise be shown as merely unlocked.
    eStateDecorItemUI state = user.CheckItemUsing(IDArea, ID, v)    ? eStateDecorItemUI::Selected
                              : user.CheckItemUnlock(IDArea, ID, v) ? eStateDecorItemUI::Unlock
                                                                    : eStateDecorItemUI::Lock;
    card->Init(IDArea, ID, v, info.priceType, info.price, state, info.starCount);
    shownCards_ = v;
  }
  // The hint needs an unfinished decor tutorial and a best level at or past the first entry of
  // levelUnlockArea. The emptiness test must come before that entry is read.
  bool tutorial = user.IsTutDecor() == 0 && !user.levelUnlockArea.empty() &&
                  user.BestLevelPlay() >= user.levelUnlockArea[0];
  engine::GameObject* hand = tut2Map.Get();
  if (!hand) return;
  if (!tutorial || cards_.empty() || !cards_[0]) return hand->SetActive(false);
  // Once the hand is a child of the first card, the offset below is relative to that card and the
  // hand scrolls along with the row.
  hand->transform().SetParent(&cards_[0]->transform(), false);
  if (auto* r = hand->GetComponent<engine::RectTransform>()) r->SetAnchoredPosition({83, -258});
  hand->SetActive(true);
}

void DecorCityUI::ParkTutorial() {
  // The hint rides on the first card; it comes home before the cards are put away.
  if (engine::GameObject* hand = tut2Map.Get()) hand->transform().SetParent(&transform(), false);
}

void DecorCityUI::HideTutorial() { SetShown(tut2Map, false); }

// Also runs after a selection, not just on the back button.
void DecorCityUI::PressedBackBtn() {
  ID = IDArea = -1;
  if (engine::RectTransform* p = popup.Get()) {
    // An already hidden panel is left alone; otherwise it would jump to 500 and be seen sliding
    // away again.
    if (p->anchoredPosition().y != kHiddenY) {
      p->SetAnchoredPosition({0, kAboveY});
      SlidePanel(kAboveY, kHiddenY);
    }
  }
  if (auto* city = DecorCityManager::Instance()) city->UnChosenCurrentDecorItem();
  if (UserConfig::Instance().IsTutDecor() == 0) HideTutorial();
}

void DecorCityUI::PressedHomeBtn() {
  API* api = API::Instance();
  engine::Ref<DecorCityUI> self(this);
  // The advertisement's result is ignored: the player goes home whether or not one was shown. The
  // same function is called directly when there is no API object.
  auto goHome = [self](bool) {
    if (!self) return;
    if (API* a = API::Instance()) a->ShowBanner(AnalyticID::BannerPosition::Bottom);
    const UserConfig& user = UserConfig::Instance();
    const auto* rc = RemoteConfigStore::Instance();
    const std::vector<std::string> none;
    const auto& lv = rc ? rc->levelConfig.Lv : none;
    // The next scene's loader places entry LevelPlay - 1; a replay picked from the level list
    // moves that away from LevelPlayUnlocked, and the mode must be the one of the level that
    // will be loaded.
    int index = user.LevelPlayUnlocked();
    if (user.LevelPlay() - 1 != index) index = user.LevelPlay() - 1;
    // The index is zero-based, so LevelPlay 5 reads entry 4. An index outside the list, such as -1
    // for LevelPlay 0, or a missing configuration leaves this empty, and the mode becomes
    // PullThePin.
    std::optional<LevelEntry> entry;
    if (index >= 0 && static_cast<size_t>(index) < lv.size())
      entry = LevelEntry::Parse(lv[static_cast<size_t>(index)]);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    eModeGame mode = entry ? static_cast<eModeGame>(entry->mode) : eModeGame::PullThePin;
    gm->ChangeAndGoTModeGame(mode);
  };
  if (!api) return goHome(true);
  api->ShowFull(goHome, AnalyticID::InterPlaceID::DecorHome);
}

// The total is passed in rather than read from the player's record, so that CountStars can show
// values between the old and the new total.
void DecorCityUI::RefreshStarBar(int shownTotal) {
  int stage = UserConfig::Instance().StarProgressLevel();
  int threshold = StarBar::Threshold(stage);
  if (engine::Text* t = progressTxt.Get()) t->SetText(StarBar::Label(shownTotal, stage));
  // The cast avoids integer division: 10 stars towards a threshold of 25 fill 0.4 of the bar, not
  // 0. A threshold of zero gives an empty bar instead of a division by zero.
  if (engine::Image* i = progressImg.Get())
    i->SetFillAmount(threshold > 0 ? static_cast<float>(shownTotal) / threshold : 0);
}

// The icons are decoration and their number is capped; the full count is credited once, by
// whichever icon lands first. The stored total therefore changes on landing, not on this call.
void DecorCityUI::AddStar(int count, const engine::Transform* origin) {
  if (count <= 0) return;
  int icons = std::min(count, StarBar::kMaxFlyingStars);
  engine::Vec2 from = origin ? origin->position() : transform().position();
  engine::Vec2 to = starIcon ? starIcon->position() : from;
  // The first icon of this gain to land starts its count; icons of an earlier gain still in
  // the air belong to that one.
  auto counted = std::make_shared<bool>(false);
  engine::Ref<DecorCityUI> self(this);
  auto arrive = [self, count, counted]() {
    DecorCityUI* me = self.Get();
    if (!me) return;
    Vibration::Vibrate(me->world(), 10);
    if (*counted) return;
    *counted = true;
    if (engine::GameObject* vfx = me->starVfx.Get()) {
      // Switching the object off and on restarts an effect that is still active from an earlier
      // gain.
      vfx->SetActive(false);
      vfx->SetActive(true);
    }
    UserConfig& user = UserConfig::Instance();
    // The total is read on landing, so gains that overlap add up: with 10 stored, gains of 3 and 5
    // give 13 and then 18.
    int old = user.Star();
    user.Star.Set(old + count);
    if (user.Star() >= StarBar::Threshold(user.StarProgressLevel()))
      me->Invoke("ShowChest", kChestDelaySeconds, [self] {
        if (self) self->ShowChest();
      });
    PlayShot("CoinAdd");
    me->StartRoutine("CountStars", me->CountStars(old, count));
  };
  engine::Random& random = world().random();
  for (int i = 0; i < icons; ++i) {
    engine::Vec2 at = from;
    // A single star starts exactly at the origin; several are scattered up to 75 units sideways
    // and 100 vertically.
    if (icons > 1)
      at += engine::Vec2{random.Range(-kSpreadX, kSpreadX), random.Range(-kSpreadY, kSpreadY)};
    engine::GameObject* star = nullptr;
    if (!starTemplate.empty()) {
      auto made = world().resources().Instantiate(starTemplate.path, &transform());
      if (made) star = *made;
    }
    if (!star) {
      // No icon to fly: the count still runs, as if every star had landed.
      if (i == 0)
        Invoke("StarsArrive", kStarStagger + kStarPopSeconds + kStarWaitSeconds + kStarFlySeconds,
               arrive);
      continue;
    }
    star->transform().SetPosition(at);
    star->transform().SetLocalScale({0, 0});
    engine::Ref<engine::GameObject> ref(star);
    engine::tween::Scale(star->transform(), 1.0f, kStarPopSeconds)
        .SetDelay(i * kStarStagger)
        .SetEase(engine::Ease::OutBack);
    // The move waits for the pop and the pause. Icon 0 leaves at 0.35 s and lands at 0.6 s; icon 2
    // leaves at 0.45 s and lands at 0.7 s.
    engine::tween::Move(star->transform(), to, kStarFlySeconds)
        .SetDelay(i * kStarStagger + kStarPopSeconds + kStarWaitSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([ref, arrive] {
          arrive();
          if (engine::GameObject* g = ref.Get()) g->Destroy();
        });
  }
}

// The record already holds the new total, so this only animates the label and bar. Each step waits
// 0.02 s and then adds its share to the number shown.
engine::Routine DecorCityUI::CountStars(int oldTotal, int n) {
  lastSteps_ = StarBar::CountSteps(n);
  int shown = oldTotal;
  for (int step : lastSteps_) {
    co_await engine::Wait::Seconds(kCountStepSeconds);
    shown += step;
    RefreshStarBar(shown);
  }
}

void DecorCityUI::ShowChest() {
  UserConfig& user = UserConfig::Instance();
  // The threshold is tested again because this runs half a second after the landing, and an
  // earlier call may have raised the stage meanwhile.
  if (user.Star() < StarBar::Threshold(user.StarProgressLevel())) return;
  // One call climbs one stage at most, even if the total also passes the next threshold. At
  // kLastStage the stage stays put, and the chest is still offered.
  if (user.StarProgressLevel() <= StarBar::kLastStage - 1)
    user.StarProgressLevel.Set(user.StarProgressLevel() + 1);
  // Refreshing after the stage change measures the same total against the new threshold.
  RefreshStarBar(user.Star());
  SetShown(objChest, true);
  SetShown(skeletonChestFree, true);
  SetShown(skeletonChestAds, false);
  if (skeletonChestFree && chestStartPos)
    skeletonChestFree->transform().SetPosition(chestStartPos->position());
  if (skeletonChestAds && chestStartPosAds)
    skeletonChestAds->transform().SetPosition(chestStartPosAds->position());
  SetShown(btnFreeChest, false);
  SetShown(btnAdsChest, false);
  SetShown(btnLoseChest, false);
  SetShown(lightEff, false);
  // Both prize displays go back to the start point at scale zero, which is where PrizeIn expects
  // to grow them from.
  for (engine::Transform* display : {freeChestReward.Get(), skinReward.Get()}) {
    if (!display) continue;
    if (freeChestRewardStart) display->SetPosition(freeChestRewardStart->position());
    display->SetLocalScale({0, 0});
    display->gameObject().SetActive(false);
  }
  PlayShot("ChestAppearUI");
  skins::MixSkinManager::SetAnimation(skeletonChestFree.Get(), "idle", true);
  skins::MixSkinManager::SetAnimation(skeletonChestAds.Get(), "idle", true);
  engine::SkeletonAnimation* chest = skeletonChestFree.Get();
  // With no chest or landing point there is no jump to wait for, so the open button is offered
  // immediately.
  if (!chest || !chestEndPos) {
    SetShown(btnFreeChest, true);
    SetShown(lightEff, true);
    return;
  }
  engine::Ref<DecorCityUI> self(this);
  engine::tween::Jump(chest->transform(), chestEndPos->position(), kJumpPower, 1, kJumpSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        SetShown(self->btnFreeChest, true);
        SetShown(self->lightEff, true);
      });
}

// The move and the growth run together for 0.5 s. The display must have been reset to scale zero
// beforehand, or no growth is seen.
void DecorCityUI::PrizeIn(engine::Transform& display, engine::Vec2 to) {
  display.gameObject().SetActive(true);
  engine::tween::Move(display, to, kPrizeSeconds);
  engine::tween::Scale(display, 1.0f, kPrizeSeconds);
}

// The update event is posted after both balances are written, so a listener reading them sees the
// complete payment.
void DecorCityUI::GiveCurrency(int coin, int diamond) {
  UserConfig& user = UserConfig::Instance();
  user.Coin.Set(user.Coin() + coin);
  user.Diamond.Set(user.Diamond() + diamond);
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateData);
}

void DecorCityUI::PressedFreeChest() {
  // Drawn once and captured by value, so the amounts on the labels are the amounts paid when the
  // chest opens.
  ChestPrize prize = DrawChestPrize(world().random(), coinFreeValues, diamondFreeValues);
  if (engine::Text* t = coinChestTxt.Get()) t->SetText("+" + std::to_string(prize.coin));
  if (engine::Text* t = diamondChestTxt.Get()) t->SetText("+" + std::to_string(prize.diamond));
  PlayShot("ChestOpenUI");
  // The button goes before the animation starts, so it cannot be pressed for a second draw while
  // the chest opens.
  SetShown(btnFreeChest, false);
  engine::Ref<DecorCityUI> self(this);
  auto opened = [self, prize] {
    DecorCityUI* me = self.Get();
    if (!me) return;
    // Payment does not depend on the display: without one, the currency is still given and the
    // next chest still prepared.
    if (engine::Transform* display = me->freeChestReward.Get())
      me->PrizeIn(*display, me->freeChestRewardEnd ? me->freeChestRewardEnd->position()
                                                   : display->position());
    me->GiveCurrency(prize.coin, prize.diamond);
    me->StartRoutine("PrepareAdChest", me->PrepareAdChest());
  };
  // A chest without its "open" animation opens at once.
  if (!skins::MixSkinManager::SetAnimation(skeletonChestFree.Get(), "open", false, 1, opened))
    opened();
}

engine::Routine DecorCityUI::PrepareAdChest() {
  // Leaves the free prize on view for two seconds before its display is reset for the second
  // chest.
  co_await engine::Wait::Seconds(kAdChestAfterSeconds);
  for (engine::Transform* display : {freeChestReward.Get(), skinReward.Get()}) {
    if (!display) continue;
    display->gameObject().SetActive(false);
    if (freeChestRewardStart) display->SetPosition(freeChestRewardStart->position());
    display->SetLocalScale({0, 0});
  }
  SetShown(skeletonChestFree, false);
  SetShown(lightEff, false);
  SetShown(skeletonChestAds, true);
  PlayShot("ChestAppearUI");
  engine::SkeletonAnimation* chest = skeletonChestAds.Get();
  if (chest && chestEndPos) {
    // A member, not a local shared with the tween: the wait's predicate then holds nothing
    // that needs destroying when the routine moves on.
    adChestLanded_ = false;
    engine::Ref<DecorCityUI> self(this);
    auto land = [self] {
      if (DecorCityUI* me = self.Get()) me->adChestLanded_ = true;
    };
    // Landing is reported on completion and on kill alike; otherwise a cancelled jump would leave
    // the wait below without an end.
    engine::tween::Jump(chest->transform(), chestEndPos->position(), kJumpPower, 1, kJumpSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(land)
        .OnKill(land);
    co_await engine::Wait::Until([this] { return adChestLanded_; });
  }
  skins::MixSkinManager::SetAnimation(chest, "idle", true);
  SetShown(btnAdsChest, true);
  SetShown(lightEff, true);
  // The decline button appears three seconds after the advertisement button.
  co_await engine::Wait::Seconds(kDeclineAfterSeconds);
  SetShown(btnLoseChest, true);
}

void DecorCityUI::PressedAdsChest() {
  API* api = API::Instance();
  if (!api) return;
  engine::Ref<DecorCityUI> self(this);
  api->ShowReward(
      [self](bool done) {
        DecorCityUI* me = self.Get();
        if (!done || !me) return;  // the chest waits for another try or the decline
        ChestPrize prize =
            DrawChestPrize(me->world().random(), me->coinFreeValues, me->diamondFreeValues);
        // The drawn prize stays undoubled and is doubled both here and in the payment: a draw of
        // 300 coins and 3 diamonds shows and pays 600 and 6.
        if (engine::Text* t = me->coinChestTxt.Get())
          t->SetText("+" + std::to_string(2 * prize.coin));
        if (engine::Text* t = me->diamondChestTxt.Get())
          t->SetText("+" + std::to_string(2 * prize.diamond));
        SetShown(me->btnAdsChest, false);
        SetShown(me->btnLoseChest, false);
        PlayShot("ChestOpenUI");
        bool skin = me->world().random().Range(0, 2) == 0;
        auto give = [self, prize, skin] {
          DecorCityUI* me = self.Get();
          if (!me) return;
          UserConfig& user = UserConfig::Instance();
          // The skin is picked when the chest opens. A negative id, from a currency draw or from
          // no skin being found, falls through to the doubled currency.
          int id = skin ? skins::SkinCatalog::RandomLockedSkin(user, me->world().random()) : -1;
          engine::Vec2 end =
              me->freeChestRewardEnd ? me->freeChestRewardEnd->position() : engine::Vec2{};
          if (id < 0) {
            if (engine::Transform* display = me->freeChestReward.Get()) me->PrizeIn(*display, end);
            me->GiveCurrency(2 * prize.coin, 2 * prize.diamond);
            return;
          }
          if (engine::Image* img = me->skinImg.Get())
            img->sprite = "SkinUIAvt/" + std::to_string(id);
          if (engine::Transform* display = me->skinReward.Get())
            me->PrizeIn(*display, end + engine::Vec2{0, 15});
          user.AddSkinUnlocked(id);
          // A won skin is put on at once as well as unlocked.
          user.CurrentSkinUsing.Set(id);
          for (const char* what : {"use_skin", "unlock_skin", "unlock_skin_decor"})
            TrackingManager::Track("skin_tracking", {{what, std::to_string(id)}});
        };
        if (!skins::MixSkinManager::SetAnimation(me->skeletonChestAds.Get(), "open", false, 1,
                                                 give))
          give();
        // Closes the overlay two seconds after the reward through the same path as the decline
        // button.
        me->Invoke("CloseChest", kCloseAfterSeconds, [self] {
          if (self) self->PressedLoseChest();
        });
      },
      AnalyticID::RewardPlaceID::DecorChest);
}

// Shared by the decline button and the closing timer, and pays nothing. Cancelling the timer keeps
// it from closing a later chest, and stopping the routine keeps its remaining waits from showing
// buttons afterwards.
void DecorCityUI::PressedLoseChest() {
  CancelInvoke("CloseChest");
  StopRoutine("PrepareAdChest");
  SetShown(objChest, false);
}

}  // namespace game::decor
