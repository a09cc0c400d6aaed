/*
 * Takes one chest box from closed to paid out. Collect settles what the box holds and calls Open,
 * which bars further presses, plays the opening animation and starts two real-time timers, one for
 * the effect and one for the reveal. Reveal swaps the box for its reward, and only there does the
 * player receive the coins or the prize. canOpen guards the path: Open lowers it, and within this
 * class only Reset raises it.
 */
#include "rewards/GiftBox.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "rewards/AfterRealSeconds.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/TrackingManager.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"
#include "shell/Vibration.h"

namespace game::rewards {

namespace {

// Null covers both a missing object and one without children, so the reference check tests either
// with one call.
engine::Transform* FirstChild(engine::GameObject* g) {
  return g && g->transform().childCount() > 0 ? g->transform().GetChild(0) : nullptr;
}

}  // namespace

bool GiftBox::CheckReferences(std::string& field, std::string& message) const {
  // Set first and replaced in the two child cases. It stays filled even when the check passes, so
  // only the return value tells the outcome.
  message = "a chest box needs this part";
  if (!button.Get())
    field = "button";
  else if (!boxAnim.Get())
    field = "boxAnim";
  else if (!rewardObj.Get())
    field = "rewardObj";
  else if (!bestRewardObj.Get())
    field = "bestRewardObj";
  else if (!rewardEffect.Get())
    field = "rewardEffect";
  else if (!FirstChild(rewardObj.Get()) ||
           !FirstChild(rewardObj.Get())->gameObject().GetComponent<engine::Text>()) {
    field = "rewardObj";
    message = "its first child must be the amount's text";
  } else if (!FirstChild(bestRewardObj.Get()) ||
             !FirstChild(bestRewardObj.Get())->gameObject().GetComponent<engine::Image>()) {
    field = "bestRewardObj";
    message = "its first child must be the prize's picture";
  } else {
    return true;
  }
  return false;
}

void GiftBox::Reset() {
  // Stopped first, or a reveal still waiting from the last chest would pay out and hide the box
  // after it was closed again.
  StopAllRoutines();
  canOpen = true;
  skinReward = -1;
  coinReward = 0;
  if (engine::SkeletonAnimation* anim = boxAnim.Get()) {
    anim->gameObject().SetActive(true);
    anim->SetAnimation(0, "idle", true);
  }
  for (engine::GameObject* g : {rewardObj.Get(), bestRewardObj.Get(), rewardEffect.Get()})
    if (g) g->SetActive(false);
  if (engine::Button* b = button.Get()) b->interactable = true;
}

void GiftBox::Collect() {
  if (!canOpen) return;
  // Range leaves out its upper end, so the + 1 is what lets 149 be drawn.
  coinReward = world().random().Range(kMinCoins, kMaxCoins + 1);
  Open(false);
}

void GiftBox::Collect(int id, bool isSkin) {
  if (!canOpen) return;
  skinReward = id;
  rewardIsSkin = isSkin;
  Vibration::Vibrate(world(), 10);
  Open(true);
}

void GiftBox::Open(bool best) {
  canOpen = false;
  if (engine::Button* b = button.Get()) b->interactable = false;
  // Without an animation this stays 0 and the reveal has no delay.
  float seconds = 0;
  if (engine::SkeletonAnimation* anim = boxAnim.Get()) {
    anim->SetAnimation(0, "open", false);
    seconds = anim->Duration("open");
  }
  engine::Ref<engine::GameObject> effect(rewardEffect);
  StartRoutine("Effect", AfterRealSeconds(kEffectAfterSeconds, [effect] {
                 if (engine::GameObject* g = effect.Get()) g->SetActive(true);
               }));
  StartRoutine("Reveal", AfterRealSeconds(seconds, [this, best] { Reveal(best); }));
}

void GiftBox::Reveal(bool best) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("PrizeCollect");
  if (engine::SkeletonAnimation* anim = boxAnim.Get()) anim->gameObject().SetActive(false);
  if (!best) {
    if (engine::GameObject* g = rewardObj.Get()) {
      g->SetActive(true);
      if (auto* t = FirstChild(g)->gameObject().GetComponent<engine::Text>())
        t->SetText("+" + std::to_string(coinReward));
    }
    UserInfoPanel::AddGoldTo(world(), coinReward, &transform());
    return;
  }
  if (engine::GameObject* g = rewardObj.Get()) g->SetActive(false);
  if (engine::GameObject* g = bestRewardObj.Get()) {
    g->SetActive(true);
    // Skin 3 gives "SkinUIAvt/3" and car 3 gives "Icon_car/car_3"; without the parentheses the
    // number would be added to the car path alone.
    if (auto* picture = FirstChild(g)->gameObject().GetComponent<engine::Image>())
      picture->sprite =
          (rewardIsSkin ? "SkinUIAvt/" : "Icon_car/car_") + std::to_string(skinReward);
  }
  UserConfig& user = UserConfig::Instance();
  if (rewardIsSkin) {
    user.AddSkinUnlocked(skinReward);
    user.CurrentSkinUsing.Set(skinReward);
  } else {
    user.AddCarUnlocked(skinReward);
    user.CurrentCarUsing.Set(skinReward);
  }
  const char* name = rewardIsSkin ? "skin_tracking" : "car_tracking";
  for (const char* what : {"use_skin", "unlock_skin", "unlock_skin_giftbox"})
    TrackingManager::Track(name, {{what, std::to_string(skinReward)}});
  // Posted after the prize is unlocked and selected, so listeners that read the user's data find
  // it there. NewSkinGiftBox goes out for cars too, and the chest panel answers it by showing the
  // prize.
  if (auto* channel = world().Get<EventDispatcher>()) {
    channel->Post(EventID::UpdateSkin);
    channel->Post(EventID::NewSkinGiftBox);
  }
}

}  // namespace game::rewards
