/*
 * Runs the key chest, in which each key opens one box and further batches of keys can be earned.
 * Init resets everything and picks the best prize. A press on a box spends a key and settles at
 * once whether it wins that prize; the key then flies, and KeyArrived opens the box and, once the
 * batch is spent, offers more keys or the continue button. amountGiftCanOpen (keys left in the
 * batch) and amountAddMore (extra batches taken) steer that path. The prize display follows later,
 * from the event the box posts on its reveal.
 */
#include "rewards/GiftBoxPanel.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/platform/SettingsStore.h"
#include "rewards/AfterRealSeconds.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/GameplayVariables.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "skins/MixSkinManager.h"
#include "skins/SkinCatalog.h"

namespace game::rewards {

namespace tw = engine::tween;

namespace {

// Fisher-Yates on the world's random source, so a seeded run shuffles the same way.
void Shuffle(std::vector<int>& v, engine::Random& random) {
  // Range leaves out its upper end, so an element may also stay where it is. Four elements take
  // three swaps, at i = 3, 2 and 1. The size is cast before the subtraction, so an empty list
  // starts at -1 and skips the loop.
  for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
    std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(random.Range(0, i + 1))]);
}

}  // namespace

bool GiftBoxPanel::CheckReferences(std::string& field, std::string& message) const {
  message = "the key chest needs this part";
  struct Need {
    bool set;
    const char* name;
  } needs[] = {{key.Get() != nullptr, "key"},
               {addMore.Get() != nullptr, "addMore"},
               {addMoreBtn.Get() != nullptr, "addMoreBtn"},
               {continueBtn.Get() != nullptr, "continueBtn"},
               {closeBtn.Get() != nullptr, "closeBtn"},
               {bestAvt.Get() != nullptr, "bestAvt"},
               {rewardPanel.Get() != nullptr, "rewardPanel"},
               {claimNewSkinBtn.Get() != nullptr, "claimNewSkinBtn"},
               {skinPreview.Get() != nullptr, "skinPreview"},
               {carPreview.Get() != nullptr, "carPreview"}};
  for (const Need& n : needs)
    if (!n.set) {
      field = n.name;
      return false;
    }
  // The two lists must match in length because granting a new batch uses one index for both. Only
  // the sizes are checked, so code that walks the lists still tests each entry.
  if (keyActives.size() != kKeysPerBatch || keyPos.size() != kKeysPerBatch) {
    field = keyActives.size() != kKeysPerBatch ? "keyActives" : "keyPos";
    message = "needs one per key of a batch (3)";
    return false;
  }
  // 3 * (1 + 2) = 9: a box opens once per chest, so with fewer some key would find nothing to
  // open.
  if (giftBoxs.size() < kKeysPerBatch * (1 + kExtraBatches)) {
    field = "giftBoxs";
    message = "needs a box for every key of the three batches (9)";
    return false;
  }
  if (addMore.Get()->transform().childCount() < 2) {
    field = "addMore";
    message = "its second child is its decline control";
    return false;
  }
  return true;
}

// The control is found by its position, so reordering the group's children in the template changes
// which object is revealed late and wired to continue.
engine::GameObject* GiftBoxPanel::Decline() const {
  engine::GameObject* group = addMore.Get();
  return group && group->transform().childCount() > 1
             ? &group->transform().GetChild(1)->gameObject()
             : nullptr;
}

void GiftBoxPanel::Awake() {
  BaseUIMenu::Awake();
  // Each listener holds only the box's index, so a press looks the box up afresh and checks it.
  for (size_t i = 0; i < giftBoxs.size(); ++i)
    if (GiftBox* box = giftBoxs[i].Get(); box && box->button.Get())
      box->button.Get()->onClick.AddListener([this, i] { PressedGiftBoxBtn(static_cast<int>(i)); },
                                             *this);
  if (engine::Button* b = addMoreBtn.Get())
    b->onClick.AddListener([this] { PressedAddMoreGift(); }, *this);
  if (engine::Button* b = continueBtn.Get())
    b->onClick.AddListener([this] { PressedContinueBtn(); }, *this);
  if (engine::GameObject* d = Decline())
    if (auto* b = d->GetComponent<engine::Button>())
      b->onClick.AddListener([this] { PressedContinueBtn(); }, *this);
  if (engine::Button* b = closeBtn.Get()) b->onClick.AddListener([this] { CloseClick(); }, *this);
  if (engine::Button* b = claimNewSkinBtn.Get())
    b->onClick.AddListener(
        [this] {
          if (engine::GameObject* g = rewardPanel.Get()) g->SetActive(false);
        },
        *this);
  // The event listeners hold a reference they test before use, and a panel that is gone or closed
  // ignores both events.
  engine::Ref<GiftBoxPanel> self(this);
  if (auto* channel = world().Get<EventDispatcher>())
    channel->Register(
        EventID::NewSkinGiftBox,
        [self](const std::any&) {
          GiftBoxPanel* me = self.Get();
          if (!me || !me->isOpen()) return;
          // The wait leaves the prize picture in the box's place visible for a while first. The
          // event's data is not read: ShowNewPrize uses the panel's own skinReward, the same id
          // the box was given.
          me->StartRoutine("NewPrize",
                           AfterRealSeconds(kNewPrizeAfterSeconds, [me] { me->ShowNewPrize(); }));
        },
        LifetimeToken());
  if (auto* bus = world().Get<engine::EventBus>())
    bus->Subscribe(
        EventVariables::LoadLevel,
        [self](const std::any&) {
          if (self && self->isOpen()) self->CloseClick();
        },
        LifetimeToken());
}

void GiftBoxPanel::Init(const Params& params) {
  BaseUIMenu::Init(params);
  // Timers left from an earlier opening could otherwise bring up the decline control or an old
  // prize in the new chest.
  StopAllRoutines();
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  // 1.
  collectBestReward = false;
  continued_ = false;
  // Opening the chest spends the player's stored keys; from here on amountGiftCanOpen counts them.
  UserConfig::Instance().Key.Set(0);
  amountGiftCanOpen = kKeysPerBatch;
  amountAddMore = 0;
  isGoToIngame = params.GetBool(0);
  // 2.
  for (auto& ref : keyActives)
    if (engine::Transform* k = ref.Get()) {
      // Killed before the key is put back, or an unfinished flight would go on moving it.
      tw::Kill(*k);
      k->SetLocalPosition({0, 0});
      k->gameObject().SetActive(true);
    }
  for (auto& ref : giftBoxs)
    if (GiftBox* box = ref.Get()) box->Reset();
  if (engine::Button* b = continueBtn.Get()) b->gameObject().SetActive(false);
  if (engine::GameObject* g = key.Get()) g->SetActive(true);
  if (engine::GameObject* g = addMore.Get()) g->SetActive(false);
  if (engine::GameObject* g = rewardPanel.Get()) g->SetActive(false);
  // 3.
  ChooseBestPrize();
}

// Sets skinReward, bestIsSkin and the picture. A `draw` of 0 or more replaces the random 0 to 99;
// it steers the kind but not the item, as the shuffles still use the random source. If nothing is
// picked, skinReward stays -1, the picture is hidden and every box pays coins.
void GiftBoxPanel::ChooseBestPrize(int draw) {
  UserConfig& user = UserConfig::Instance();
  engine::SettingsStore* store = user.store();
  // Without a store the first chest could not be recorded, so it counts as a later one.
  bool firstEver = store && store->GetInt(GameplayVariables::IsFirstOpenGiftBox, 0) == 0;
  skinRandom = draw >= 0 ? draw : world().random().Range(0, 100);
  canOpenGiftAtFirstTime = false;
  skinReward = -1;
  if (firstEver) {
    // Recorded even when the player already owns the promised skin, so the promise does not return
    // with a later chest.
    store->SetInt(GameplayVariables::IsFirstOpenGiftBox, 1);
    // The first chest ever promises skin 3 (unless the player has it already).
    if (!user.CheckSkinUnlock(kFirstChestSkin)) {
      canOpenGiftAtFirstTime = true;
      skinReward = kFirstChestSkin;
      bestIsSkin = true;
    }
  }
  if (skinReward < 0) {
    std::vector<int> skins = skins::SkinCatalog::LockedSkins(user);
    std::vector<int> cars = skins::SkinCatalog::LockedCars(user);
    Shuffle(skins, world().random());
    Shuffle(cars, world().random());
    // A draw equal to kSkinUpToDraw still means a skin.
    bestIsSkin = skinRandom <= kSkinUpToDraw;
    // A kind with nothing left gives way to the other: a random locked skin, then coins.
    if (!bestIsSkin && cars.empty()) bestIsSkin = true;
    if (bestIsSkin && !skins.empty()) skinReward = skins.front();
    if (!bestIsSkin && !cars.empty()) skinReward = cars.front();
  }
  engine::Image* picture = bestAvt.Get();
  if (!picture) return;
  picture->gameObject().SetActive(skinReward >= 0);
  if (skinReward >= 0)
    picture->sprite = (bestIsSkin ? "SkinUIAvt/" : "Icon_car/car_") + std::to_string(skinReward);
}

// Settles the result before the key flies. In the first batch only the third key can win, and only
// on the first chest's promise. In the second, each key draws until the prize is won: 20 to 99
// wins, 80 numbers in 100. In the third, the first two keys draw likewise and the last one wins if
// none has. A `roll` of 0 or more replaces the draw, so 19 gives coins and 20 the prize.
void GiftBoxPanel::PressedGiftBoxBtn(int id, int roll) {
  if (amountGiftCanOpen <= 0 || id < 0 || static_cast<size_t>(id) >= giftBoxs.size()) return;
  GiftBox* box = giftBoxs[static_cast<size_t>(id)].Get();
  if (!box || !box->canOpen) return;
  // Counted at the press, so a quick second press cannot spend a key already in flight. Keys go
  // from the end: with three left, the first press takes index 2.
  int keyIndex = --amountGiftCanOpen;
  box->canOpen = false;  // taken by this key while it flies
  bool best = false;
  auto drawBest = [&] {
    if (roll < 0) roll = world().random().Range(0, 100);
    return roll > 19;
  };
  if (amountGiftCanOpen == 0 && amountAddMore == 0) {
    best = canOpenGiftAtFirstTime;
    canOpenGiftAtFirstTime = false;
  } else if (amountGiftCanOpen == 0 && amountAddMore == kExtraBatches) {
    best = !collectBestReward;
  } else {
    best = amountAddMore > 0 && !collectBestReward && drawBest();
  }
  if (skinReward < 0) best = false;  // nothing left to win: coins
  // Raised at the press rather than on landing, so a box pressed during the flight cannot win the
  // same prize.
  if (best) collectBestReward = true;
  engine::Transform* k = static_cast<size_t>(keyIndex) < keyActives.size()
                             ? keyActives[static_cast<size_t>(keyIndex)].Get()
                             : nullptr;
  engine::Ref<GiftBox> boxRef(box);
  auto arrive = [this, keyIndex, boxRef, best] {
    if (GiftBox* b = boxRef.Get()) KeyArrived(keyIndex, *b, best);
  };
  if (k) {
    tw::Kill(*k);
    tw::Move(*k, box->transform().position(), kKeyFlySeconds)
        .SetEase(engine::Ease::Linear)
        .SetRealTime()
        .OnComplete(arrive);
  } else {
    // With no key object to fly, the box opens at once and the spent key still counts.
    arrive();
  }
}

void GiftBoxPanel::KeyArrived(int keyIndex, GiftBox& box, bool best) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->Shot("UseKey");
    audio->Shot("OpenPrize", 1.0f, 0.2f);
  }
  if (static_cast<size_t>(keyIndex) < keyActives.size())
    if (engine::Transform* k = keyActives[static_cast<size_t>(keyIndex)].Get())
      k->gameObject().SetActive(false);
  // The press lowered this flag to reserve the box, and Collect does nothing while it is down.
  box.canOpen = true;
  if (best)
    box.Collect(skinReward, bestIsSkin);
  else
    box.Collect();
  if (amountGiftCanOpen > 0) return;
  if (engine::GameObject* g = key.Get()) g->SetActive(false);
  // After the second extra batch no further offer is made, and continue is the way on.
  if (amountAddMore >= kExtraBatches) {
    if (engine::GameObject* g = addMore.Get()) g->SetActive(false);
    if (engine::Button* b = continueBtn.Get()) b->gameObject().SetActive(true);
    return;
  }
  if (engine::GameObject* g = addMore.Get()) g->SetActive(true);
  engine::GameObject* decline = Decline();
  if (decline) decline->SetActive(false);
  engine::Ref<engine::GameObject> later(decline);
  // The offer stands alone at first; the control that declines it appears after this delay.
  StartRoutine("Decline", AfterRealSeconds(kDeclineAfterSeconds, [later] {
                 if (engine::GameObject* d = later.Get()) d->SetActive(true);
               }));
}

void GiftBoxPanel::ShowNewPrize() {
  if (engine::GameObject* g = rewardPanel.Get()) g->SetActive(true);
  if (engine::GameObject* g = skinPreview.Get()) g->SetActive(bestIsSkin);
  if (engine::GameObject* g = carPreview.Get()) g->SetActive(!bestIsSkin);
  std::string name = skins::SkinCatalog::SkinName(skinReward);
  if (bestIsSkin) {
    skins::MixSkinManager::SetSkinSkeletonUI(skinPreviewAnim.Get(), name);
    skins::MixSkinManager::SetAnimation(skinPreviewAnim.Get(), "Mode_Escape/win", true);
  } else {
    skins::MixSkinManager::SetSkinSkeletonUI(carPreviewAnim.Get(), name);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("CharacterYeah");
}

void GiftBoxPanel::PressedAddMoreGift() {
  API* api = API::Instance();
  if (!api || amountGiftCanOpen > 0 || amountAddMore >= kExtraBatches) return;
  engine::Ref<GiftBoxPanel> self(this);
  api->ShowReward(
      [self](bool done) {
        GiftBoxPanel* me = self.Get();
        // Things may have changed by the time the answer comes. If two requests were made for one
        // offer, the second answer finds keys in hand and adds nothing.
        if (!done || !me || !me->isOpen() || me->amountGiftCanOpen > 0) return;
        me->StopRoutine("Decline");
        me->amountGiftCanOpen = kKeysPerBatch;
        ++me->amountAddMore;
        if (engine::GameObject* g = me->key.Get()) g->SetActive(true);
        if (engine::GameObject* g = me->addMore.Get()) g->SetActive(false);
        for (size_t i = 0; i < me->keyActives.size(); ++i) {
          engine::Transform* k = me->keyActives[i].Get();
          if (!k) continue;
          tw::Kill(*k);
          // The flight left the key at a box, so it goes back to the marker with its own index.
          if (engine::Transform* home = me->keyPos[i].Get()) k->SetPosition(home->position());
          k->gameObject().SetActive(true);
        }
      },
      AnalyticID::RewardPlaceID::GiftBox);
}

void GiftBoxPanel::PressedContinueBtn() {
  // Set before leaving, because OnClosed reads it to decide whether onClosedWithoutContinue runs.
  continued_ = true;
  if (TransitionMenu* transition = TransitionMenu::Instance())
    transition->Fade(eTypeTransition::ToHome, false);
  else if (isOpen())
    Pop();
}

void GiftBoxPanel::CloseClick() {
  // Both the close button and a level load come here; the check makes a call on a closed panel do
  // nothing.
  if (isOpen()) Pop();
}

void GiftBoxPanel::OnClosed() {
  StopAllRoutines();
  // Taken out and cleared before the call, so it runs at most once and may set a successor that is
  // not wiped afterwards. After a continue it is dropped without being called.
  std::function<void()> then = std::move(onClosedWithoutContinue);
  onClosedWithoutContinue = nullptr;
  if (!continued_ && then) then();
}

}  // namespace game::rewards
