/*
 * Offers a skin or a car in a popup and gives it after a rewarded advertisement. Init stores the
 * caller's object and skeleton, then Offer draws the prize and starts the timer that uncovers the
 * decline button. Collecting, declining and a level load all end by closing the popup and
 * switching the caller's object on.
 */
#include "skins/SkinRewardUI.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/EventVariables.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ToastMgr.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"
#include "skins/MixSkinManager.h"
#include "skins/SkinCatalog.h"

namespace game::skins {

namespace tw = engine::tween;

void SkinRewardUI::Awake() {
  BaseUIMenu::Awake();
  if (engine::Button* b = collectBtn.Get())
    b->onClick.AddListener([this] { PressedCollect(); }, *this);
  if (engine::Button* b = noThankBtn.Get())
    b->onClick.AddListener([this] { PressedNoThank(); }, *this);
  // A level that loads under the popup ends it like a decline.
  if (auto* bus = world().Get<engine::EventBus>()) {
    engine::Ref<SkinRewardUI> self(this);
    bus->Subscribe(
        EventVariables::LoadLevel,
        [self](const std::any&) {
          // The subscription also hears level loads while the popup is closed, when there is
          // nothing to pop.
          if (self && self->isOpen()) self->Pop();
        },
        LifetimeToken());
  }
}

// Reports the first unset control in the order of the table, so a new required control needs only
// a new row.
bool SkinRewardUI::CheckReferences(std::string& field, std::string& message) const {
  message = "the skin reward needs this control";
  struct Need {
    bool set;
    const char* name;
  } needs[] = {
      {skinAnim.Get() != nullptr, "skinAnim"},     {carAnim.Get() != nullptr, "carAnim"},
      {popup.Get() != nullptr, "popup"},           {collectBtn.Get() != nullptr, "collectBtn"},
      {noThankBtn.Get() != nullptr, "noThankBtn"}, {carObj.Get() != nullptr, "carObj"},
      {skinObj.Get() != nullptr, "skinObj"}};
  for (const Need& n : needs)
    if (!n.set) {
      field = n.name;
      return false;
    }
  return true;
}

void SkinRewardUI::Init(const Params& params) {
  BaseUIMenu::Init(params);
  // 1.
  if (engine::Button* b = noThankBtn.Get()) b->gameObject().SetActive(false);
  if (engine::Transform* panel = popup.Get()) {
    tw::Kill(*panel);
    panel->SetLocalScale({0, 0});
    tw::Scale(*panel, 1.0f, kScaleInSeconds).SetEase(engine::Ease::OutBack);
  }
  // Both must be stored before Offer, which may decline at once and then switches tempObj on
  // through Reveal.
  tempObj = params.Get<engine::Ref<engine::GameObject>>(0);
  tempSkeleton = params.Get<engine::Ref<engine::SkeletonAnimation>>(1);
  // 2.–5.
  Offer(world().random().Range(0, 100));
}

// Draws one kind and falls back to the other. If a skin is wanted but all are owned, skin is -1
// and a car is drawn; if a car is wanted and none is left, pickSkin runs after all.
void SkinRewardUI::Offer(int draw) {
  const UserConfig& user = UserConfig::Instance();
  int level = user.LevelPlay();
  bool wantSkin = draw <= kSkinUpToDraw || level <= kAlwaysSkinUpToLevel;
  auto pickSkin = [&] {
    const RemoteConfigStore* store = RemoteConfigStore::Instance();
    int first = store ? store->gameConfig.firstSkinProgressIndex : -1;
    // The configured first skin is given only at the early levels, and only while it is a valid id
    // the player does not own; otherwise the pick is random.
    if (level <= kAlwaysSkinUpToLevel && SkinCatalog::ValidSkin(first) &&
        !user.CheckSkinUnlock(first))
      return first;
    return SkinCatalog::RandomLockedSkin(user, world().random());
  };
  int skin = wantSkin ? pickSkin() : -1;
  int car = skin < 0 ? SkinCatalog::RandomLockedCar(user, world().random()) : -1;
  // What was not drawn is the fallback: a player who owns every car still gets a skin.
  if (!wantSkin && car < 0) skin = pickSkin();
  if (skin < 0 && car < 0) {
    engine::Debug::Log("Skin reward: every skin and car is owned; nothing to offer");
    PressedNoThank();
    return;
  }
  isSkin = skin >= 0;
  skinReward = isSkin ? skin : car;
  if (engine::GameObject* g = skinObj.Get()) g->SetActive(isSkin);
  if (engine::GameObject* g = carObj.Get()) g->SetActive(!isSkin);
  engine::SkeletonAnimation* preview = isSkin ? skinAnim.Get() : carAnim.Get();
  MixSkinManager::SetSkinSkeletonUI(preview, SkinCatalog::SkinName(skinReward));
  // The empty test keeps the draw from indexing a list without entries; the preview then keeps its
  // present animation.
  if (isSkin && !animWins.empty()) {
    int pick = world().random().Range(0, static_cast<int>(animWins.size()));
    MixSkinManager::SetAnimation(preview, animWins[static_cast<size_t>(pick)], true);
  }
  // A timer from an earlier offer would uncover the decline button too soon.
  CancelInvoke("NoThank");
  Invoke("NoThank", kNoThankAfterSeconds, [this] {
    if (engine::Button* b = noThankBtn.Get()) b->gameObject().SetActive(true);
  });
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("GetNewSkin");
}

void SkinRewardUI::PressedCollect() {
  API* api = API::Instance();
  if (!api || skinReward < 0) return;
  engine::Ref<SkinRewardUI> self(this);
  api->ShowReward(
      [self](bool done) {
        SkinRewardUI* me = self.Get();
        // A finished advertisement gives nothing once the popup is closed, for example by a level
        // load.
        if (!done || !me || !me->isOpen()) return;
        UserConfig& user = UserConfig::Instance();
        int id = me->skinReward;
        if (me->isSkin) {
          user.AddSkinUnlocked(id);
          user.CurrentSkinUsing.Set(id);
          ToastMgr::Show("Unlock New Skin");
          me->Reveal();
          // Only a skin changes the caller's skeleton; the car branch leaves it as it was.
          MixSkinManager::SetSkinSkeletonUI(me->tempSkeleton.Get(), SkinCatalog::SkinName(id));
        } else {
          user.AddCarUnlocked(id);
          user.CurrentCarUsing.Set(id);
          ToastMgr::Show("Unlock New Car");
          me->Reveal();
        }
        const char* name = me->isSkin ? "skin_tracking" : "car_tracking";
        for (const char* what : {"use_skin", "unlock_skin", "unlock_skin_progress"})
          TrackingManager::Track(name, {{what, std::to_string(id)}});
        me->Close();
      },
      AnalyticID::RewardPlaceID::GetSkinProgress);
}

void SkinRewardUI::PressedNoThank() {
  Close();
  Reveal();
}

// Repeats the clean-up for closings that pass through neither button, such as the direct Pop on a
// level load. Running Reveal twice does no harm, as it only switches the object on.
void SkinRewardUI::OnClosed() {
  CancelInvoke("NoThank");
  Reveal();
}

void SkinRewardUI::Reveal() {
  if (engine::GameObject* g = tempObj.Get()) g->SetActive(true);
}

// The isOpen() test keeps a second call from popping again.
void SkinRewardUI::Close() {
  CancelInvoke("NoThank");
  if (isOpen()) Pop();
}

}  // namespace game::skins
