#pragma once
// The steps the win and lose popups share: where the player goes after a result (the next
// level, home, or the key chest when three keys are held), when the home control shows, and
// the once-a-day check that offers the seven-day reward.

#include <functional>

#include "shell/eModeGame.h"

namespace engine {
class World;
}

namespace game {

class BaseUIMenu;

namespace ResultFlow {

inline constexpr int kKeysForChest = 3;
inline constexpr const char* kKeyChest = "MainUI/GiftBoxMenu";
inline constexpr const char* kDailyReward = "Popups/DailyRewardPopup";

// Three or more keys: the key chest comes before anything else.
bool HoldsKeyChest();
// Into the next level, or home when the campaign is exhausted (new-level flag set).
void MoveOn();
// Opens the key chest (fromLose is its one parameter) and closes `popup`. Until the key
// chest itself is built its stand-in runs `thenContinue` when it is closed.
void OpenKeyChest(BaseUIMenu& popup, bool fromLose, std::function<void()> thenContinue);
// When `menu` is a stand-in (or the daily reward closed without a claim), closing it runs `then`.
void ContinueAfter(BaseUIMenu* menu, std::function<void()> then);
// Opens the seven-day reward; closed without a claim it runs `thenContinue`.
void OpenDailyReward(std::function<void()> thenContinue);
// The home control shows when there is a home scene or the campaign is nearly done.
bool ShowHomeButton();
// The win popup's test: true means the daily reward should be offered now. Past the seventh
// day it counts a new day itself and offers nothing.
bool WinDailyRewardDue();
// The lose popup's step: opens the daily reward when due, or counts a new day past day 7.
void LoseDailyRewardStep();
// A fade to the home screen with the home music.
void GoHome();
// Skipping a level: the items taken in it are forgotten, the campaign moves one entry on
// (unlocking it when it was the newest), and "lv_com_" reports the new position. A racing
// level only advances the racing counter.
void SkipCampaignEntry(eModeGame mode);
// The mode's own level counter moves one level on (racing has none here).
void AdvanceModeCounter(eModeGame mode);
// The popup closes itself when the next level loads.
void CloseOnLoadLevel(BaseUIMenu& popup);

}  // namespace ResultFlow
}  // namespace game
