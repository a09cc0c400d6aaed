/*
 * Runs one showing of a seven-step reward track. Init asks DueDay whether a step is due and picks
 * the buttons, a press ends in Claim, and Claim pays through Pay, records the step, refreshes the
 * marks and schedules the way out. Progress lives in UserConfig and is re-read through
 * DailyReward, so the popup itself keeps only claimed_, which limits a showing to one claim. Init
 * has to run for each showing, because it resets claimed_ and the buttons.
 */
#include "rewards/PopDailyRewardManager.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "rewards/AfterRealSeconds.h"
#include "shell/API.h"
#include "shell/AudioManager.h"
#include "shell/DailyReward.h"
#include "shell/EventID.h"
#include "shell/EventVariables.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ToastMgr.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "shell/UserInfoPanel.h"

namespace game::rewards {

namespace {

// A skin number of 0 marks a step without a skin. The index is not checked, so `day` must be 0 to
// 6, which DueDay guarantees once -1 is ruled out.
bool SkinDay(int day) {
  return PopDailyRewardManager::dailyRewardSkins[static_cast<size_t>(day)] != 0;
}

}  // namespace

bool PopDailyRewardManager::CheckReferences(std::string& field, std::string& message) const {
  message = "the daily reward needs this part";
  struct Need {
    bool set;
    const char* name;
  } needs[] = {{dayParent.Get() != nullptr, "dayParent"},
               {claimButton.Get() != nullptr, "claimButton"},
               {claimX2Button.Get() != nullptr, "claimX2Button"},
               {claimSkinButton.Get() != nullptr, "claimSkinButton"},
               {closeButton.Get() != nullptr, "closeButton"}};
  for (const Need& n : needs)
    if (!n.set) {
      field = n.name;
      return false;
    }
  // RefreshMarks indexes both lists from 0 to 6 without a size check of its own, so each needs
  // exactly seven entries.
  for (auto* list : {&gotObj, &canGetObj}) {
    const char* name = list == &gotObj ? "gotObj" : "canGetObj";
    if (list->size() != kDays) {
      field = name;
      message = "needs one mark per day of the track (7)";
      return false;
    }
  }
  if (dayParent.Get()->childCount() < kDays) {
    field = "dayParent";
    message = "needs one child per day of the track (7)";
    return false;
  }
  return true;
}

void PopDailyRewardManager::Awake() {
  BaseUIMenu::Awake();
  for (engine::Button* b : {claimButton.Get(), claimSkinButton.Get()})
    if (b) b->onClick.AddListener([this] { ClaimClick(); }, *this);
  if (engine::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Pop(); }, *this);
  if (engine::Button* b = claimX2Button.Get())
    b->onClick.AddListener([this] { ClaimX2Click(); }, *this);
}

// The count of claimed steps doubles as the index of the next one: with 3 claimed the result is 3,
// the fourth step, which carries skin 14. With 7 claimed the track is finished and the result is
// -1.
int PopDailyRewardManager::DueDay() const {
  DailyReward::State s = DailyReward::Read(UserConfig::Instance());
  if (DailyReward::Check(s) != DailyReward::Due::Offer || s.claimed >= kDays) return -1;
  return s.claimed;
}

void PopDailyRewardManager::ShowControl(engine::Button* b, bool shown) {
  if (!b) return;
  b->gameObject().SetActive(shown);
  // Claim leaves the claim buttons non-interactable, so a later showing has to undo that here.
  b->interactable = true;
}

void PopDailyRewardManager::Init(const Params& params) {
  BaseUIMenu::Init(params);
  claimed_ = false;
  StopAllRoutines();
  UserInfoPanel::Open(world(), UserInfoPanel::kBoth);
  RefreshMarks();
  ShowControl(claimButton.Get(), false);
  ShowControl(claimX2Button.Get(), false);
  ShowControl(claimSkinButton.Get(), false);
  int day = DueDay();
  // Nothing to claim today (or the track is done): only the way out is offered.
  ShowControl(closeButton.Get(), day < 0);
  if (day < 0) return;
  if (SkinDay(day)) {
    ShowControl(claimSkinButton.Get(), true);
  } else {
    ShowControl(claimX2Button.Get(), true);
    // The doubled claim is offered at once and the plain one a second later. Skin steps get a
    // single button and no wait.
    StartRoutine("Reveal", AfterRealSeconds(kClaimRevealSeconds,
                                            [this] { ShowControl(claimButton.Get(), true); }));
  }
}

void PopDailyRewardManager::RefreshMarks() {
  DailyReward::State s = DailyReward::Read(UserConfig::Instance());
  int due = DueDay();
  for (int i = 0; i < kDays; ++i) {
    if (engine::GameObject* g = gotObj[static_cast<size_t>(i)].Get()) g->SetActive(i < s.claimed);
    if (engine::GameObject* g = canGetObj[static_cast<size_t>(i)].Get()) g->SetActive(i == due);
  }
}

void PopDailyRewardManager::ClaimClick() { Claim(1); }

void PopDailyRewardManager::ClaimX2Click() {
  API* api = API::Instance();
  if (!api || claimed_) return;
  // The popup may close while the advertisement runs, so the callback holds a Ref and checks it
  // and isOpen() first. Claim then tests claimed_ and DueDay again, so a plain claim made
  // meanwhile is not followed by a second payment.
  engine::Ref<PopDailyRewardManager> self(this);
  api->ShowReward(
      [self](bool done) {
        PopDailyRewardManager* me = self.Get();
        if (done && me && me->isOpen()) me->Claim(2);
      },
      AnalyticID::RewardPlaceID::X2DailyReward);
}

void PopDailyRewardManager::Claim(int factor) {
  int day = DueDay();
  if (claimed_ || day < 0) return;
  claimed_ = true;
  // Without this a pending reveal would bring the claim button back after the claim.
  StopRoutine("Reveal");
  Pay(day, factor);
  for (engine::Button* b : {claimButton.Get(), claimX2Button.Get(), claimSkinButton.Get()})
    if (b) b->gameObject().SetActive(false);
  // Pay takes the zero-based index, while the record takes the number of steps claimed, so index 3
  // is stored as 4. RefreshMarks has to follow, since it reads the stored state.
  DailyReward::Record(UserConfig::Instance(), day + 1);
  RefreshMarks();
  // The closing routine.
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateData);
  for (engine::Button* b : {claimButton.Get(), claimX2Button.Get(), claimSkinButton.Get()})
    if (b) b->interactable = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->Shot("PrizeCollect");
  StartRoutine("Close", AfterRealSeconds(kCloseSeconds, [this] {
                 // With canGoHome set the popup just closes. Otherwise, also when there is no
                 // config, it fades home, or closes if there is no transition menu either.
                 const RemoteConfigStore* config = RemoteConfigStore::Instance();
                 if (config && config->homeConfig.canGoHome) {
                   if (isOpen()) Pop();
                 } else if (TransitionMenu* transition = TransitionMenu::Instance()) {
                   transition->Fade(eTypeTransition::ToHome, false);
                 } else if (isOpen()) {
                   Pop();
                 }
               }));
}

void PopDailyRewardManager::Pay(int day, int factor) {
  if (day < 0 || day >= kDays) return;
  auto d = static_cast<size_t>(day);
  if (auto* bus = world().Get<engine::EventBus>()) bus->Emit(EventVariables::ChangeSkin);
  // The factor applies to coins and diamonds only. Index 4 with factor 2 gives 2000 coins; index 6
  // with factor 1 gives 3000 coins, 10 diamonds and skin 16.
  int coins = factor * dailyRewardCoins[d];
  int diamonds = factor * dailyRewardDiamonds[d];
  int skin = dailyRewardSkins[d];
  const engine::Transform* from = nullptr;
  if (engine::Transform* parent = dayParent.Get()) from = parent->GetChild(day);
  UserConfig& user = UserConfig::Instance();
  auto payCoins = [&] {
    if (coins > 0) UserInfoPanel::AddGoldTo(world(), coins, from);
  };
  auto payDiamonds = [&] {
    if (diamonds > 0) UserInfoPanel::AddDiamondTo(world(), diamonds, from);
  };
  // An owned skin leaves just the currencies, each with its own toast. Steps without a skin pass 0
  // here, so they take this branch only while CheckSkinUnlock(0) is true.
  if (user.CheckSkinUnlock(skin)) {
    if (coins > 0) {
      payCoins();
      ToastMgr::Show("You got " + std::to_string(coins) + " coins");
    }
    if (diamonds > 0) {
      payDiamonds();
      ToastMgr::Show("You got " + std::to_string(diamonds) + " diamonds");
    }
  } else {
    user.AddSkinUnlocked(skin);
    user.CurrentSkinUsing.Set(skin);
    if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateSkin);
    payCoins();
    payDiamonds();
    if (coins > 0 && diamonds > 0)
      ToastMgr::Show("Unlock New Skin And Get Some Item");
    else if (coins > 0)
      ToastMgr::Show("Unlock New Skin And " + std::to_string(coins) + " coins");
    else if (diamonds > 0)
      ToastMgr::Show("Unlock New Skin And " + std::to_string(diamonds) + " diamonds");
    else
      ToastMgr::Show("Unlock New Skin");
    for (const char* what : {"use_skin", "unlock_skin", "unlock_skin_daily"})
      TrackingManager::Track("skin_tracking", {{what, std::to_string(skin)}});
  }
  if (auto* channel = world().Get<EventDispatcher>()) channel->Post(EventID::UpdateData);
}

void PopDailyRewardManager::OnClosed() {
  StopAllRoutines();
  // Taken out and cleared before the call, so it runs at most once and may itself set a new one.
  // After a claim it is dropped without running.
  std::function<void()> then = std::move(onClosedUnclaimed);
  onClosedUnclaimed = nullptr;
  if (!claimed_ && then) then();
}

}  // namespace game::rewards
