/*
 * Drives one lottery box through its round: ResetBox closes it, ShowFreeControl or ShowAdsControl
 * picks its button, SwitchToAds may swap that button, and OpenBox accepts one prize. OpenBox only
 * records the prize and plays the animation; Pay shows and credits it once the animation time has
 * passed. isOpen guards the round, and only ResetBox clears it. Tweens are killed before a new one
 * starts on the same transform, so two never compete for its scale.
 */
#include "rewards/LotterySlotController.h"

#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/core/World.h"
#include "rewards/AfterRealSeconds.h"
#include "shell/AudioManager.h"
#include "shell/EventID.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"

namespace game::rewards {

namespace tw = engine::tween;

namespace {

// A prize display pops in.
void PopIn(engine::GameObject* display) {
  if (!display) return;
  display->SetActive(true);
  engine::Transform& t = display->transform();
  // An earlier tween still running would overwrite the starting scale set next.
  tw::Kill(t);
  t.SetLocalScale({0.2f, 0.2f});
  tw::Scale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetRealTime();
}

}  // namespace

bool LotterySlotController::CheckReferences(std::string& field, std::string& message) const {
  message = "a lottery box needs this part";
  struct Need {
    bool set;
    const char* name;
  } needs[] = {{openNormalButton.Get() != nullptr, "openNormalButton"},
               {openWithAdsButton.Get() != nullptr, "openWithAdsButton"},
               {boxAnim.Get() != nullptr, "boxAnim"},
               {characterSkeleton.Get() != nullptr, "characterSkeleton"},
               {rewardCoin.Get() != nullptr, "rewardCoin"},
               {rewardCoinValueText.Get() != nullptr, "rewardCoinValueText"},
               {rewardTape.Get() != nullptr, "rewardTape"},
               {rewardTapeValueText.Get() != nullptr, "rewardTapeValueText"},
               {rewardSkin.Get() != nullptr, "rewardSkin"},
               {textQuestionMark.Get() != nullptr, "textQuestionMark"}};
  // Reports only the first missing part, in the order of the table above.
  for (const Need& n : needs)
    if (!n.set) {
      field = n.name;
      return false;
    }
  return true;
}

void LotterySlotController::OnDisable() {
  // Leaving the popup: nothing half-done carries over to the next showing.
  StopAllRoutines();
  // The controls are left at scale zero with no tween running; SetControl restores their scale at
  // the next reset.
  for (engine::Button* b : {openNormalButton.Get(), openWithAdsButton.Get()})
    if (b) {
      tw::Kill(b->transform());
      b->transform().SetLocalScale({0, 0});
    }
}

// Puts a control straight into its final state without animation. Killing the tween first keeps a
// half-finished SwitchToAds from changing the scale afterwards.
void LotterySlotController::SetControl(engine::Button* control, bool shown, float scale) {
  if (!control) return;
  tw::Kill(control->transform());
  control->gameObject().SetActive(shown);
  control->transform().SetLocalScale({scale, scale});
  control->interactable = shown;
}

void LotterySlotController::ResetBox(float appearDelay) {
  // Drops a payment still waiting from the previous round, which would otherwise show a prize on
  // the closed box.
  StopAllRoutines();
  isOpen = false;
  if (engine::SkeletonAnimation* anim = boxAnim.Get()) {
    if (auto entry = anim->SetAnimation(0, "idle", true)) entry->timeScale = 1;
  }
  for (engine::GameObject* g : {rewardCoin.Get(), rewardTape.Get(), rewardSkin.Get()})
    if (g) g->SetActive(false);
  if (engine::GameObject* q = textQuestionMark.Get()) q->SetActive(true);
  // Both controls come back here; the popup then calls ShowFreeControl or ShowAdsControl to leave
  // just one.
  SetControl(openNormalButton.Get(), true, 1);
  SetControl(openWithAdsButton.Get(), true, 1);
  engine::Transform& t = transform();
  tw::Kill(t);
  // The box stays invisible at scale zero until its delay is over. With a delay of 0.16 s it
  // reaches full size after about 0.61 s.
  t.SetLocalScale({0, 0});
  tw::Scale(t, 1.0f, kAppearSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(appearDelay)
      .SetRealTime()
      .OnStart([] {
        if (AudioManager* audio = AudioManager::Instance()) audio->Shot("BoxAppearLottery");
      });
}

void LotterySlotController::ShowFreeControl() {
  SetControl(openNormalButton.Get(), true, 1);
  SetControl(openWithAdsButton.Get(), false, 0);
}

void LotterySlotController::ShowAdsControl() {
  SetControl(openNormalButton.Get(), false, 0);
  SetControl(openWithAdsButton.Get(), true, 1);
}

void LotterySlotController::SwitchToAds() {
  if (isOpen) return;
  engine::Button* free = openNormalButton.Get();
  engine::Button* ads = openWithAdsButton.Get();
  // Neither control takes presses during the swap. The free one shrinks from 0 to 0.5 s, the other
  // grows from 1.5 to 2 s and becomes pressable when it is done.
  if (free) free->interactable = false;
  if (ads) ads->interactable = false;
  engine::Ref<engine::Button> freeRef(free), adsRef(ads);
  if (free) {
    tw::Kill(free->transform());
    tw::Scale(free->transform(), 0.0f, kSwitchSeconds)
        .SetEase(engine::Ease::InBack)
        .SetRealTime()
        .OnComplete([freeRef] {
          // The control is deactivated only after shrinking; doing it at the start would hide the
          // animation.
          if (engine::Button* b = freeRef.Get()) b->gameObject().SetActive(false);
        });
  }
  if (ads) {
    tw::Kill(ads->transform());
    ads->gameObject().SetActive(true);
    ads->transform().SetLocalScale({0, 0});
    tw::Scale(ads->transform(), 1.0f, kSwitchSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kAdsControlDelay)
        .SetRealTime()
        .OnComplete([adsRef] {
          if (engine::Button* b = adsRef.Get()) b->interactable = true;
        });
  }
}

void LotterySlotController::OpenBox(TypeItemLottery type, int value) {
  if (isOpen) return;
  // Set before the animation starts, so a second press while the lid is opening cannot replace the
  // prize or pay twice.
  isOpen = true;
  typeItemLottery = type;
  amount = value;
  for (engine::Button* b : {openNormalButton.Get(), openWithAdsButton.Get()})
    if (b) {
      // If the box is opened during SwitchToAds, this ends the running tweens before the controls
      // are hidden.
      tw::Kill(b->transform());
      b->gameObject().SetActive(false);
    }
  // Stays 0 when there is no animation, so the prize is still paid, just without the wait.
  float seconds = 0;
  if (engine::SkeletonAnimation* anim = boxAnim.Get()) {
    if (auto entry = anim->SetAnimation(0, "open", false)) entry->timeScale = 1;
    seconds = anim->Duration("open");
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("OpenBoxLottery");
  StartRoutine("Pay", AfterRealSeconds(seconds, [this] { Pay(); }));
}

// Credits what OpenBox stored. The meaning of amount depends on the type: a skin id for SKIN, a
// quantity for TAPE and COIN.
void LotterySlotController::Pay() {
  if (engine::GameObject* q = textQuestionMark.Get()) q->SetActive(false);
  UserConfig& user = UserConfig::Instance();
  switch (typeItemLottery) {
    case TypeItemLottery::SKIN:
      // The picture is found by skin id, so skin 7 uses "SkinUIAvt/7".
      if (engine::Image* picture = characterSkeleton.Get())
        picture->sprite = "SkinUIAvt/" + std::to_string(amount);
      PopIn(rewardSkin.Get());
      // The skin is unlocked and put on before UpdateSkin is posted, so listeners that read the
      // configuration find the new skin.
      user.AddSkinUnlocked(amount);
      user.CurrentSkinUsing.Set(amount);
      if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateSkin);
      break;
    case TypeItemLottery::TAPE:
      if (engine::Text* t = rewardTapeValueText.Get()) t->text = "+" + std::to_string(amount);
      PopIn(rewardTape.Get());
      // Tapes are credited as diamonds. The display's transform goes along with the amount, or
      // null when there is no display.
      UserInfoPanel::AddDiamondTo(world(), amount,
                                  rewardTape.Get() ? &rewardTape.Get()->transform() : nullptr);
      break;
    case TypeItemLottery::COIN:
      if (engine::Text* t = rewardCoinValueText.Get()) t->text = "+" + std::to_string(amount);
      PopIn(rewardCoin.Get());
      UserInfoPanel::AddGoldTo(world(), amount,
                               rewardCoin.Get() ? &rewardCoin.Get()->transform() : nullptr);
      break;
  }
  // Posted for each prize type, after the prize has been handed over.
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateData);
}

}  // namespace game::rewards
