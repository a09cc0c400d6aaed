/*
 * Decides where a finished or skipped level leads, for both result popups. It holds no state:
 * progress is read from and written to the user config, limits come from the remote config, and
 * screens open through the canvas manager. A follow-up step travels as a function: it is handed to
 * the screen that opened, or run at once when none did.
 */
#include "ui/ResultFlow.h"

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "rewards/GiftBoxPanel.h"
#include "rewards/PopDailyRewardManager.h"
#include "shell/AudioManager.h"
#include "shell/CanvasManager.h"
#include "shell/DailyReward.h"
#include "shell/EventVariables.h"
#include "shell/GameData.h"
#include "shell/RemoteConfigStore.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionMenu.h"
#include "shell/UserConfig.h"
#include "ui/PlaceholderPopup.h"

namespace game::ResultFlow {

namespace {
bool CanGoHome() {
  auto* rc = RemoteConfigStore::Instance();
  return rc && rc->homeConfig.canGoHome;
}

void Fade(eTypeTransition kind, bool isNewLevel) {
  if (auto* transition = TransitionMenu::Instance()) transition->Fade(kind, isNewLevel);
}

// Opens `identifier`; when it is a stand-in, closing it continues with `thenContinue`.
BaseUIMenu* OpenWithContinuation(const char* identifier, bool asPopup, Params params,
                                 std::function<void()> thenContinue) {
  auto* canvas = CanvasManager::Instance();
  if (!canvas) {
    if (thenContinue) thenContinue();
    return nullptr;
  }
  BaseUIMenu* menu = asPopup ? canvas->Push(identifier, std::move(params))
                             : canvas->Init("", identifier, std::move(params));
  if (!menu) {
    // A screen that cannot be opened must not end the player's way: go on without it.
    if (thenContinue) thenContinue();
    return nullptr;
  }
  ContinueAfter(menu, std::move(thenContinue));
  return menu;
}
}  // namespace

void ContinueAfter(BaseUIMenu* menu, std::function<void()> then) {
  // A null menu fails every cast, and a menu of another type drops `then` without running it.
  if (auto* placeholder = dynamic_cast<PlaceholderPopup*>(menu))
    placeholder->onClosed = std::move(then);
  // The daily reward leaves by itself after a claim; closed without one, the player goes on.
  else if (auto* daily = dynamic_cast<rewards::PopDailyRewardManager*>(menu))
    daily->onClosedUnclaimed = std::move(then);
  // So does the key chest after Continue; closed any other way, the player goes on.
  else if (auto* chest = dynamic_cast<rewards::GiftBoxPanel*>(menu))
    chest->onClosedWithoutContinue = std::move(then);
}

bool HoldsKeyChest() { return UserConfig::Instance().Key() >= kKeysForChest; }

// With a maxLevelPlay of 50, LevelPlay 50 still fades into the game and 51 fades home.
void MoveOn() {
  const UserConfig& user = UserConfig::Instance();
  // Past the last entry (LevelPlay is the entry to play next, counted from 1).
  bool exhausted = UserConfig::maxLevelPlay < user.LevelPlay();
  Fade(exhausted ? eTypeTransition::ToHome : eTypeTransition::ToIngame, true);
}

// thenContinue may run long after `popup` has closed, so it must not count on that popup being
// open.
void OpenKeyChest(BaseUIMenu& popup, bool fromLose, std::function<void()> thenContinue) {
  popup.Pop();
  OpenWithContinuation(kKeyChest, false, {fromLose}, std::move(thenContinue));
}

void OpenDailyReward(std::function<void()> thenContinue) {
  OpenWithContinuation(kDailyReward, true, {}, std::move(thenContinue));
}

// With a maxLevelPlay of 50, the button shows from 49 unlocked levels on, even when the config has
// no home.
bool ShowHomeButton() {
  return CanGoHome() || UserConfig::Instance().LevelPlayUnlocked() >= UserConfig::maxLevelPlay - 1;
}

bool WinDailyRewardDue() {
  // Leaving before the check means that early levels don't count a day either.
  if (UserConfig::Instance().LevelPlay() < 6) return false;
  return DailyReward::CheckAndCount(UserConfig::Instance());
}

void LoseDailyRewardStep() {
  auto* rc = RemoteConfigStore::Instance();
  int levelOpenMap = rc ? rc->gameConfig.levelOpenMap : 5;
  // With the fallback of 5 the check starts at LevelPlay 6, as on the win side; the config can
  // move this limit but not the win one.
  if (UserConfig::Instance().LevelPlay() <= levelOpenMap) return;
  if (DailyReward::CheckAndCount(UserConfig::Instance())) OpenDailyReward({});
}

void GoHome() {
  if (auto* audio = AudioManager::Instance()) audio->PLayMusicHome();
  Fade(eTypeTransition::ToHome, true);
}

void SkipCampaignEntry(eModeGame mode) {
  UserConfig& user = UserConfig::Instance();
  user.ClearAllItemCollected();
  if (mode == eModeGame::Racing) {
    user.LevelRacing.Set(user.LevelRacing() + 1);
  } else {
    // Compared before LevelPlay moves. At LevelPlay 12 with 11 unlocked, the result is 13 and 12;
    // replaying level 5 gives 6 and leaves 11 unlocked.
    if (user.LevelPlay() - user.LevelPlayUnlocked() == 1)
      user.LevelPlayUnlocked.Set(user.LevelPlayUnlocked() + 1);
    user.LevelPlay.Set(user.LevelPlay() + 1);
  }
  user.IsNewLevel.Set(0);
  TrackingManager::Track("lv_com_" + std::to_string(user.LevelPlay()));
}

// Racing lands in the default branch; its counter moves in SkipCampaignEntry, so a caller using
// both counts the level once.
void AdvanceModeCounter(eModeGame mode) {
  UserConfig& user = UserConfig::Instance();
  switch (mode) {
    case eModeGame::PullThePin:
      user.LevelPullThePin.Set(user.LevelPullThePin() + 1);
      break;
    case eModeGame::Tunnelix:
      user.LevelEscape.Set(user.LevelEscape() + 1);
      break;
    case eModeGame::Brevik:
      user.LevelBrevik.Set(user.LevelBrevik() + 1);
      break;
    default:
      break;
  }
}

void CloseOnLoadLevel(BaseUIMenu& popup) {
  auto* bus = popup.world().Get<engine::EventBus>();
  if (!bus) return;
  // A Ref rather than a pointer, and an open check, since the event can arrive after the popup has
  // already closed.
  engine::Ref<BaseUIMenu> self(&popup);
  bus->Subscribe(
      EventVariables::LoadLevel,
      [self](const std::any&) {
        if (BaseUIMenu* p = self.Get(); p && p->isOpen()) p->Pop();
      },
      popup.LifetimeToken());
}

}  // namespace game::ResultFlow
