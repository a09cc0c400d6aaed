// The seven-day daily reward on the shipped popup: what each day pays (doubled or not), which
// controls a showing offers, the marks of claimed and claimable days, and that the popup
// offers nothing twice on one day.
#include <gtest/gtest.h>

#include "engine/platform/AdNetwork.h"
#include "rewards/PopDailyRewardManager.h"
#include "shell/DailyReward.h"
#include "shell/GameData.h"
#include "shell/ToastMgr.h"
#include "skins/SkinsWorld.h"
#include "ui/UiComponents.h"

using game::rewards::PopDailyRewardManager;

namespace {

// Drives the popup on a calendar the test controls: today stands in for the day of the year, Track
// writes how much of the track is claimed, and Open pushes the popup and waits until its controls
// are out. State is set before Open, because a showing is judged by what was stored when it
// opened. Claims then change coins, diamonds, skins and the track index, which the tests read back
// after Run, since prizes arrive over time.
struct DailyWorld : SkinsWorld {
  int today = 200;

  // The lambda reads today at every call, so a test moves the calendar just by changing the field.
  DailyWorld() {
    game::RegisterUiComponents(world->registry());
    user().todayDayOfYear = [this] { return today; };
  }
  game::GameData& data() { return *game::GameData::Instance(); }
  // `claimed` days of the track taken, the last one yesterday.
  void Track(int claimed) {
    // The last claim is recorded twice, as a day in the game data and as a day number in the
    // settings store. Both are set to yesterday so that they agree and the next day is due.
    data().SetIndexOfDayDaily(claimed);
    data().SetDayClamReward(today - 1);
    if (engine::SettingsStore* store = user().store())
      store->SetInt(game::DailyReward::kDayNumberKey, today - 1);
  }
  // Gives null when the pushed screen is not this popup. The run goes 0.1 s past the reveal delay,
  // so controls that appear late are already there.
  PopDailyRewardManager* Open() {
    auto* popup =
        dynamic_cast<PopDailyRewardManager*>(stack->Push(PopDailyRewardManager::kIdentifier));
    Run(PopDailyRewardManager::kClaimRevealSeconds + 0.1);
    return popup;
  }
  std::vector<std::string> Toasts() {
    game::ToastMgr* toasts = game::ToastMgr::Instance();
    return toasts ? toasts->Showing() : std::vector<std::string>{};
  }
  // An unset reference counts as not shown. Only the button's own active flag is read, not its
  // parents'.
  static bool Shown(const engine::Ref<engine::Button>& b) {
    return b.Get() && b.Get()->gameObject().activeSelf();
  }
};

}  // namespace

TEST(DailyRewardPopup, EachDayPaysItsPrizeAndSkinDaysOnlyOfferTheSkinClaim) {
  struct Day {
    int coins, diamonds, skin;
  };
  // The position in the table is the day index, and a skin of 0 means the day has none. Index 6
  // pays coins, diamonds and a skin together.
  const Day track[] = {{100, 0, 0},  {0, 0, 8}, {0, 2, 0},     {0, 0, 14},
                       {1000, 0, 0}, {0, 5, 0}, {3000, 10, 16}};
  DailyWorld w;
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE("day index " + std::to_string(day));
    // One world serves all seven days, so the calendar moves on each pass; Track then puts the
    // last claim on the day before.
    w.today += 1;
    w.Track(day);
    // Balances carry over from day to day, so the starting amounts are read again on each pass.
    long long coins = w.user().Coin(), diamonds = w.user().Diamond();
    PopDailyRewardManager* p = w.Open();
    ASSERT_NE(p, nullptr);
    bool skinDay = track[day].skin != 0;
    EXPECT_EQ(w.Shown(p->claimSkinButton), skinDay);
    EXPECT_EQ(w.Shown(p->claimX2Button), !skinDay);
    EXPECT_EQ(w.Shown(p->claimButton), !skinDay);
    EXPECT_FALSE(w.Shown(p->closeButton));
    // On day index 2, for example, marks 0 and 1 show as claimed, mark 2 as claimable and the rest
    // show neither.
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(p->gotObj[size_t(i)].Get()->activeSelf(), i < day) << i;
      EXPECT_EQ(p->canGetObj[size_t(i)].Get()->activeSelf(), i == day) << i;
    }
    p->ClaimClick();
    p->ClaimClick();  // a second press pays nothing more
    w.Run(3);         // the prize flies to the bar; the popup leaves after 1.5 s
    EXPECT_EQ(w.user().Coin(), coins + track[day].coins);
    EXPECT_EQ(w.user().Diamond(), diamonds + track[day].diamonds);
    if (skinDay) {
      EXPECT_TRUE(w.user().CheckSkinUnlock(track[day].skin));
      EXPECT_EQ(w.user().CurrentSkinUsing(), track[day].skin);
    }
    EXPECT_EQ(w.data().IndexOfDayDaily(), day + 1);
    EXPECT_EQ(w.data().DayClamReward(), w.today);
    // The popup may already have left by itself, and it must be gone before the next pass opens a
    // new one.
    if (p->isOpen()) p->Pop();
    w.Step();
  }
  // Three daily skins, each with the three tracking events.
  EXPECT_EQ(w.Tracked("skin_tracking"),
            (std::vector<std::string>{"use_skin=8", "unlock_skin=8", "unlock_skin_daily=8",
                                      "use_skin=14", "unlock_skin=14", "unlock_skin_daily=14",
                                      "use_skin=16", "unlock_skin=16", "unlock_skin_daily=16"}));
}

TEST(DailyRewardPopup, DaySevenToastsTheSkinOrTheTwoAmountsAndDayFiveDoubles) {
  {
    DailyWorld w;
    w.Track(6);
    PopDailyRewardManager* p = w.Open();
    p->ClaimClick();
    // Two frames are enough for the toasts to appear, and they are read while still showing.
    w.Step(2);
    EXPECT_EQ(w.Toasts(), std::vector<std::string>{"Unlock New Skin And Get Some Item"});
  }
  {
    DailyWorld w;
    // Owning skin 16 beforehand turns the skin toast into one toast per amount; the coins and
    // diamonds are paid all the same.
    w.user().AddSkinUnlocked(16);
    w.Track(6);
    long long coins = w.user().Coin(), diamonds = w.user().Diamond();
    PopDailyRewardManager* p = w.Open();
    p->ClaimClick();
    w.Step(2);
    EXPECT_EQ(w.Toasts(), (std::vector<std::string>{"You got 3000 coins", "You got 10 diamonds"}));
    w.Run(3);
    EXPECT_EQ(w.user().Coin(), coins + 3000);
    EXPECT_EQ(w.user().Diamond(), diamonds + 10);
    EXPECT_EQ(w.Tracked("skin_tracking"), std::vector<std::string>{})
        << "an owned skin is not granted";
  }
  {
    DailyWorld w;
    w.Track(4);
    long long coins = w.user().Coin();
    PopDailyRewardManager* p = w.Open();
    // Only one outcome is scripted, so the first press meets the early close and the second gets
    // an advertisement that pays.
    w.ads().Script({engine::AdOutcome::ClosedEarly});
    p->ClaimX2Click();
    w.Run(1);
    EXPECT_EQ(w.data().IndexOfDayDaily(), 4) << "a skipped advertisement claims nothing";
    p->ClaimX2Click();
    w.Run(3);
    // Day index 4 pays 1000, doubled to 2000.
    EXPECT_EQ(w.user().Coin(), coins + 2000);
    EXPECT_EQ(w.data().IndexOfDayDaily(), 5);
  }
}

TEST(DailyRewardPopup, NothingDueShowsNoClaimControlOnlyAWayOut) {
  struct Case {
    const char* what;
    int claimed;
    int lastDayAgo;  // days since the last claim
  } cases[] = {
      {"claimed today", 2, 0},
      {"the track is done", 7, 1},
      {"long done", 12, 3},
  };
  for (const Case& c : cases) {
    DailyWorld w;
    // Track always puts the last claim on yesterday, so these cases write the three values
    // themselves. With 0 days ago the last claim falls on today.
    w.data().SetIndexOfDayDaily(c.claimed);
    w.data().SetDayClamReward(w.today - c.lastDayAgo);
    w.user().store()->SetInt(game::DailyReward::kDayNumberKey, w.today - c.lastDayAgo);
    PopDailyRewardManager* p = w.Open();
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_FALSE(w.Shown(p->claimButton)) << c.what;
    EXPECT_FALSE(w.Shown(p->claimX2Button)) << c.what;
    EXPECT_FALSE(w.Shown(p->claimSkinButton)) << c.what;
    EXPECT_TRUE(w.Shown(p->closeButton)) << c.what;
    for (int i = 0; i < 7; ++i)
      EXPECT_FALSE(p->canGetObj[size_t(i)].Get()->activeSelf()) << c.what << " " << i;
    long long coins = w.user().Coin();
    // Calls the handler although its button is hidden: the claim itself has to refuse, not just
    // the display.
    p->ClaimClick();
    w.Run(2);
    EXPECT_EQ(w.user().Coin(), coins) << c.what;
    EXPECT_EQ(w.data().IndexOfDayDaily(), c.claimed) << c.what;
  }
  // Claimed, then opened again the same day: the claimable mark is gone.
  DailyWorld w;
  w.Track(0);
  PopDailyRewardManager* p = w.Open();
  p->ClaimClick();
  w.Run(2);
  if (p->isOpen()) p->Pop();
  w.Step();
  // today has not moved, so day index 1 is next on the track but not yet due.
  p = w.Open();
  EXPECT_TRUE(p->gotObj[0].Get()->activeSelf());
  EXPECT_FALSE(p->canGetObj[1].Get()->activeSelf());
  EXPECT_TRUE(w.Shown(p->closeButton));
}
