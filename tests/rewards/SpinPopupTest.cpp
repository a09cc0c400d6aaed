// The lucky wheel on the shipped popup: the weighted sector draw, where the wheel comes to
// rest, what the prize panel pays, and the free spin's cooldown on the reward clock (injected
// device and steady clocks), which winding the device clock back cannot shorten.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/NetworkTime.h"
#include "rewards/SpinManager.h"
#include "shell/GameData.h"
#include "shell/RewardClock.h"
#include "skins/SkinsWorld.h"
#include "ui/UiComponents.h"

using game::RewardClock;
using game::rewards::SpinManager;
using namespace std::chrono;

namespace {

struct SpinWorld : SkinsWorld {
  // A month ahead of the real clock, whole seconds: ahead of any mark the world's start-up
  // wrote, so the injected clocks decide.
  RewardClock::TimePoint device = time_point_cast<seconds>(system_clock::now()) + hours(24 * 30);
  steady_clock::time_point steady{};
  engine::NetworkTime* network = nullptr;

  // `online`: a network-time service that answers (the device clock when no server is set).
  explicit SpinWorld(bool online = true) {
    game::RegisterUiComponents(world->registry());
    if (online) {
      network = &world->AddSystem<engine::NetworkTime>(nullptr);
      network->SetSystemClock([this] { return device; });
      network->Fetch("");
    }
    Restart();
  }
  // The game starts again on the same store: the clock takes a fresh first reading.
  void Restart() {
    RewardClock& clock = RewardClock::Instance();
    clock.SetSteadyClock([this] { return steady; });
    clock.Bind(user().store(), network);
  }
  // Time passes for both clocks.
  void Pass(seconds s) {
    device += s;
    steady += s;
  }
  game::GameData& data() { return *game::GameData::Instance(); }
  SpinManager* Open() {
    auto* popup = dynamic_cast<SpinManager*>(stack->Push(SpinManager::kIdentifier));
    Step(2);
    return popup;
  }
  static bool Shown(const engine::Ref<engine::Button>& b) {
    return b.Get() && b.Get()->gameObject().activeSelf();
  }
  static std::string Label(SpinManager& p) { return p.txtNumberSpin.Get()->text; }
  // A full spin onto a sector, to the prize panel.
  void SpinTo(SpinManager& p, int sector, bool free) {
    if (free) {
      p.justFreeSpin = true;
      p.btnSpin.Get()->gameObject().SetActive(false);
    }
    p.Spin(sector, 0);
    Run(SpinManager::kSpinSeconds + SpinManager::kPrizeDelaySeconds + 0.2);
  }
};

}  // namespace

TEST(SpinPopup, TheDrawLandsOnEachSectorByItsWeight) {
  struct Band {
    int from, to, sector;
  } bands[] = {{0, 29, 0},  {30, 31, 1}, {32, 58, 2}, {59, 63, 3},
               {64, 83, 4}, {84, 86, 5}, {87, 96, 6}, {97, 99, 7}};
  SpinWorld w;
  SpinManager* p = w.Open();
  ASSERT_NE(p, nullptr);
  for (const Band& b : bands)
    for (int r : {b.from, b.to}) EXPECT_EQ(p->DrawSector(r), b.sector) << "roll " << r;
}

TEST(SpinPopup, TheWheelRestsNearTheDrawnSectorAfterEightTurns) {
  SpinWorld w;
  SpinManager* p = w.Open();
  for (int sector : {0, 3, 5, 7})
    for (int offset : {-12, 11}) {
      float from = p->startAngle;
      p->Spin(sector, offset);
      w.Run(5);
      EXPECT_TRUE(p->isStarted) << "still turning half-way";
      w.Run(5.2);
      EXPECT_FALSE(p->isStarted);
      float rest = p->Circle.Get()->localRotation();
      float centre = p->sectorsAngles[size_t(sector)];
      EXPECT_FLOAT_EQ(rest, -(centre + offset + 8 * 360));
      // Eight turns are added to the sector angle; from any start that is over seven turns.
      EXPECT_LE(rest - from, -7 * 360) << "turned at least seven whole turns";
      // The point of the wheel under the pointer lies within 12 degrees of the centre.
      float under = std::fmod(-rest, 360.0f);
      EXPECT_GE(under, centre - 12);
      EXPECT_LT(under, centre + 12);
      EXPECT_FLOAT_EQ(w.data().StartAngleSpin(), std::fmod(rest, 360.0f));
      w.Run(1);
      p->GetRewardClick();
    }
}

TEST(SpinPopup, ThePrizePanelPaysOnceOrTwiceAfterAnAdvertisement) {
  struct Case {
    int sector;
    bool doubled;
    int coins, diamonds;
  } cases[] = {
      {2, false, 300, 0}, {2, true, 600, 0},  {3, false, 0, 2},
      {1, false, 800, 0}, {5, true, 1600, 0},
  };
  for (const Case& c : cases) {
    SpinWorld w;
    SpinManager* p = w.Open();
    long long coins = w.user().Coin(), diamonds = w.user().Diamond();
    w.SpinTo(*p, c.sector, false);
    ASSERT_TRUE(p->RewardPanel.Get()->activeSelf()) << c.sector;
    EXPECT_FALSE(p->lisBtn.Get()->activeSelf());
    EXPECT_EQ(p->txtReward.Get()->text,
              "+" + std::to_string(c.coins ? c.coins / (c.doubled ? 2 : 1) : c.diamonds));
    if (c.doubled) {
      w.ads().Script({engine::AdOutcome::ClosedEarly});
      p->GetX2RewardClick();
      w.Run(1);
      EXPECT_TRUE(p->RewardPanel.Get()->activeSelf()) << "a skipped advertisement pays nothing";
      p->GetX2RewardClick();
      w.Run(1);
    } else {
      EXPECT_FALSE(w.Shown(p->nothanksBtn)) << "the plain claim waits 3 s";
      w.Run(3);
      EXPECT_TRUE(w.Shown(p->nothanksBtn));
      p->GetRewardClick();
    }
    p->GetRewardClick();  // a late second press pays nothing more
    w.Run(3);
    EXPECT_EQ(w.user().Coin(), coins + c.coins) << c.sector;
    EXPECT_EQ(w.user().Diamond(), diamonds + c.diamonds) << c.sector;
    EXPECT_FALSE(p->RewardPanel.Get()->activeSelf());
    EXPECT_TRUE(p->lisBtn.Get()->activeSelf());
  }
}

TEST(SpinPopup, AFreeSpinCoolsDownForADayCountedOnTheRewardClock) {
  SpinWorld w;
  SpinManager* p = w.Open();
  EXPECT_TRUE(w.Shown(p->btnSpin)) << "the first ever opening offers the free spin";
  EXPECT_FALSE(w.Shown(p->btnSpinAds));
  EXPECT_EQ(w.Label(*p), "Ready");
  p->StartSpinClick(false);
  EXPECT_EQ(w.data().NumberSpin(), 1);
  w.Run(SpinManager::kSpinSeconds + 1);
  p->GetX2RewardClick();  // watched: pays and returns to the wheel
  w.Run(0.5);
  EXPECT_EQ(w.data().TimeSpin(), RewardClock::ToIso(w.device));
  EXPECT_FALSE(w.Shown(p->btnSpin));
  EXPECT_TRUE(w.Shown(p->btnSpinAds));
  EXPECT_EQ(w.Label(*p), "24:00:00");
  // Reopened 24 h - 3725 s later: the countdown reads 01:02:05 and ticks each real second.
  p->CloseClick();
  w.Pass(hours(24) - seconds(3725));
  p = w.Open();
  EXPECT_EQ(w.Label(*p), "01:02:05");
  w.Run(1.0);
  EXPECT_EQ(w.Label(*p), "01:02:04");
  EXPECT_EQ(SpinManager::FormatRemaining(3725), "01:02:05");
  // One second before the day is up the wheel is ready again.
  p->CloseClick();
  w.Pass(seconds(3724));
  p = w.Open();
  EXPECT_EQ(w.Label(*p), "Ready");
  EXPECT_TRUE(w.Shown(p->btnSpin));
}

TEST(SpinPopup, WindingTheClockBackNeverShortensTheCooldown) {
  struct Case {
    const char* what;
    seconds back;
    bool restart;
  } cases[] = {
      {"a year back, same run", hours(24 * 365), false},
      {"a day back, same run", hours(24), false},
      {"an hour back, same run", hours(1), false},
      {"a year back, next run", hours(24 * 365), true},
      {"a day back, next run", hours(24), true},
      {"an hour back, next run", hours(1), true},
  };
  for (const Case& c : cases) {
    SpinWorld w;
    SpinManager* p = w.Open();
    w.SpinTo(*p, 0, true);
    p->GetRewardClick();
    p->CloseClick();
    w.steady += hours(2);  // two real hours pass ...
    w.device -= c.back;    // ... while the device clock is wound back
    if (c.restart) w.Restart();
    p = w.Open();
    EXPECT_FALSE(w.Shown(p->btnSpin)) << c.what;
    EXPECT_GE(p->timeRemaining, 22 * 3600 - 1) << c.what;
    EXPECT_LE(p->timeRemaining, 24 * 3600) << c.what;
    // The day of real time still frees the spin: within the run the two hours count; across
    // a restart with the clock wound back they cannot be known, so a full day from the mark.
    p->CloseClick();
    seconds rest = c.restart ? hours(24) : hours(22);
    w.steady += rest;
    w.device += rest + c.back;
    p = w.Open();
    EXPECT_TRUE(w.Shown(p->btnSpin)) << c.what;
  }
}

TEST(SpinPopup, OfflineARecordedSpinCannotBeTimedAndBadRecordsCountFromNow) {
  {
    SpinWorld w(false);
    SpinManager* p = w.Open();
    EXPECT_EQ(w.Label(*p), "Ready") << "a first free spin needs no clock";
    w.SpinTo(*p, 4, true);
    p->GetRewardClick();
    EXPECT_FALSE(w.data().TimeSpin().empty()) << "recorded offline too";
    EXPECT_EQ(w.Label(*p), "No Internet");
    p->CloseClick();
    p = w.Open();
    EXPECT_EQ(w.Label(*p), "No Internet");
    EXPECT_FALSE(w.Shown(p->btnSpin));
    EXPECT_TRUE(w.Shown(p->btnSpinAds)) << "the advertisement spin stays possible";
  }
  for (const char* bad : {"yesterday", "2026-13-40T99:00:00Z", "7/20/2026 12:00:00 PM"}) {
    SpinWorld w;
    w.data().SetTimeSpin(bad);
    engine::LogCapture log;
    SpinManager* p = w.Open();
    EXPECT_EQ(log.CountErrors(), 1) << bad;
    EXPECT_FALSE(w.Shown(p->btnSpin)) << bad;
    EXPECT_EQ(p->timeRemaining, 24 * 3600) << bad;
    EXPECT_EQ(w.data().TimeSpin(), RewardClock::ToIso(w.device)) << bad;
  }
}

TEST(SpinPopup, ClosingMidSpinStillPaysAndStartsTheCooldown) {
  SpinWorld w;
  SpinManager* p = w.Open();
  long long coins = w.user().Coin(), diamonds = w.user().Diamond();
  p->StartSpinClick(false);
  w.Run(2);
  p->CloseClick();
  EXPECT_TRUE(w.IsOpen(SpinManager::kIdentifier)) << "the close control waits for the wheel";
  p->Pop();  // closed another way (the back key, a level loading)
  w.Run(3);
  long long paid = p->PrizeIsDiamonds() ? w.user().Diamond() - diamonds : w.user().Coin() - coins;
  EXPECT_EQ(paid, p->PrizeAmount());
  EXPECT_FALSE(w.data().TimeSpin().empty());
  p = w.Open();
  EXPECT_FALSE(w.Shown(p->btnSpin)) << "no second free roll";
}
