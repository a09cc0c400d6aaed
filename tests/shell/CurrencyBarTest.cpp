// The currency bar: rewards change the stored balance in one step and the number on show rolls
// after it; icons fly from where the reward was shown; the abbreviated number format; damaged
// balances in the store.
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Debug.h"
#include "engine/platform/SettingsStore.h"
#include "shell/AbbrevationUtility.h"
#include "shell/AudioManager.h"
#include "shell/EventVariables.h"
#include "shell/ScreensWorld.h"
#include "shell/UserInfoPanel.h"

using game::UserInfoPanel;

namespace {

struct BarWorld : ScreensWorld {
  UserInfoPanel* bar = nullptr;
  engine::GameObject* origin = nullptr;

  BarWorld() {
    world->Find("Shell")->AddComponent<game::AudioManager>();
    // Something on screen that pays: the flying icons start here.
    auto& holder = world->CreateGameObject("Origin", &stack->PopupLayer());
    holder.AddComponent<engine::RectTransform>().sizeDelta = {100, 100};
    holder.transform().SetLocalPosition({0, -400});
    origin = &holder;
  }
  UserInfoPanel& Open(int show = UserInfoPanel::kBoth) {
    bar = UserInfoPanel::Open(*world, show);
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  // The counting steps the number on show went through, sampled every frame for `seconds`.
  std::vector<long long> Watch(bool coins, double seconds) {
    std::vector<long long> seen{coins ? bar->shownCoin() : bar->shownDiamond()};
    for (double t = 0; t < seconds; t += world->options().headlessFrameSeconds) {
      Step();
      long long v = coins ? bar->shownCoin() : bar->shownDiamond();
      if (v != seen.back()) seen.push_back(v);
    }
    return seen;
  }
  int FlyingIcons() {
    int n = 0;
    for (engine::Transform* c : bar->flyLayer->children())
      if (c->gameObject().activeSelf()) ++n;
    return n;
  }
  bool Played(const char* sound) {
    auto* audio = game::AudioManager::Instance();
    return audio && std::find(audio->mixBuffer.begin(), audio->mixBuffer.end(), sound) !=
                        audio->mixBuffer.end();
  }
};

std::vector<long long> Steps(long long from, std::vector<long long> deltas) {
  std::vector<long long> out{from};
  for (long long d : deltas) out.push_back(out.back() + d);
  return out;
}

}  // namespace

TEST(CurrencyBar, CoinsFromAStartPointFlyThenCountInTenSteps) {
  BarWorld w;
  w.user().Coin.Set(100);
  auto& bar = w.Open();
  EXPECT_EQ(bar.coinTxt->text, "100");
  bar.AddGold(57, &w.origin->transform());
  w.Step();
  EXPECT_EQ(w.FlyingIcons(), UserInfoPanel::kFlyingCoins);
  EXPECT_EQ(w.user().Coin(), 100) << "the stored balance changes when the first coin lands";
  // Coin 0 lands after 0.2 s of pop-in, a 0.15 s pause and a 0.25 s flight.
  w.Run(0.55);
  EXPECT_EQ(w.user().Coin(), 100);
  auto seen = w.Watch(true, 0.5);
  EXPECT_EQ(w.user().Coin(), 157);
  EXPECT_EQ(seen, Steps(100, {5, 5, 5, 5, 5, 5, 5, 5, 5, 12}));
  EXPECT_EQ(bar.coinTxt->text, "157");
  EXPECT_EQ(w.FlyingIcons(), 0) << "every coin went back to its pool";
}

TEST(CurrencyBar, FewDiamondsFlyOneEachAndCountByOne) {
  BarWorld w;
  w.user().Diamond.Set(4);
  auto& bar = w.Open();
  bar.AddDiamond(3, &w.origin->transform());
  w.Step();
  EXPECT_EQ(w.FlyingIcons(), 3);
  w.Run(0.55);
  auto seen = w.Watch(false, 0.5);
  EXPECT_EQ(seen, Steps(4, {1, 1, 1}));
  EXPECT_EQ(w.user().Diamond(), 7);
}

TEST(CurrencyBar, ChargingWithoutAStartPointStoresAtOnceAndRollsDownSilently) {
  BarWorld w;
  w.user().Coin.Set(1200);
  auto& bar = w.Open();
  w.Run(0.2);  // past any sound of the opening
  bar.AddGold(-500);
  EXPECT_EQ(w.user().Coin(), 700) << "stored in one step";
  EXPECT_FALSE(w.Played("CoinAdd"));
  auto seen = w.Watch(true, 0.4);
  EXPECT_EQ(seen, Steps(1200, std::vector<long long>(10, -50)));
  EXPECT_EQ(bar.coinTxt->text, "700");
}

TEST(CurrencyBar, ARewardWhileTheBarIsHiddenIsStoredAndShownAtTheNextOpening) {
  BarWorld w;
  w.user().Coin.Set(10);
  w.Open().Pop();
  UserInfoPanel::AddGoldTo(*w.world, 90, nullptr);
  EXPECT_EQ(w.user().Coin(), 100);
  UserInfoPanel::AddDiamondTo(*w.world, 2, nullptr);
  EXPECT_EQ(w.user().Diamond(), 2);
  EXPECT_EQ(w.Open().coinTxt->text, "100");
  // And with no bar at all in the world.
  ScreensWorld bare;
  UserInfoPanel::AddGoldTo(*bare.world, 25, nullptr);
  EXPECT_EQ(bare.user().Coin(), 25);
}

TEST(CurrencyBar, DiamondsWithAStartPointAndNoRewardChangeNothing) {
  BarWorld w;
  w.user().Diamond.Set(5);
  auto& bar = w.Open();
  bar.AddDiamond(0, &w.origin->transform());
  bar.AddDiamond(-3, &w.origin->transform());
  w.Run(1);
  EXPECT_EQ(w.user().Diamond(), 5);
  EXPECT_EQ(w.FlyingIcons(), 0);
}

TEST(CurrencyBar, CoinsStillInTheAirAreStoredWhenTheBarCloses) {
  // "Next" pressed at once after a reward: the next level loads before the first coin lands.
  BarWorld w;
  auto& bar = w.Open();
  bar.AddGold(60, &w.origin->transform());
  bar.AddDiamond(1, &w.origin->transform());
  w.Step(3);
  w.world->Get<engine::EventBus>()->Emit(game::EventVariables::LoadLevel);
  EXPECT_FALSE(bar.isOpen());
  EXPECT_EQ(w.user().Coin(), 60);
  EXPECT_EQ(w.user().Diamond(), 1);
  w.Run(1.5);
  EXPECT_EQ(w.user().Coin(), 60) << "paid once";
  EXPECT_EQ(w.user().Diamond(), 1);
}

TEST(CurrencyBar, UpdateDataRereadsBothBalances) {
  BarWorld w;
  auto& bar = w.Open(UserInfoPanel::kCoinOnly);
  EXPECT_TRUE(bar.coinObj->activeSelf());
  EXPECT_FALSE(bar.diamondObj->activeSelf());
  w.user().Coin.Set(2500);
  w.user().Diamond.Set(9);
  w.world->Get<game::EventDispatcher>()->Post(game::EventID::UpdateData);
  EXPECT_EQ(bar.coinTxt->text, "2.5K");
  EXPECT_EQ(bar.diamondTxt->text, "9");
}

TEST(CurrencyBar, DamagedBalancesCountFromZeroWithAnErrorLine) {
  struct Case {
    const char* what;
    std::function<void(engine::SettingsStore&)> damage;
    bool logged;
  };
  const Case cases[] = {
      {"negative", [](engine::SettingsStore& s) { s.SetInt("Coin", -45); }, true},
      {"text", [](engine::SettingsStore& s) { s.SetString("Coin", "lots"); }, false},
      {"real", [](engine::SettingsStore& s) { s.SetFloat("Coin", 1e30f); }, false},
  };
  for (const Case& c : cases) {
    BarWorld w;
    c.damage(*w.settings);
    w.user().Init();
    engine::LogCapture log;
    auto& bar = w.Open();
    EXPECT_EQ(bar.coinTxt->text, "0") << c.what;
    bar.AddGold(30);
    EXPECT_EQ(w.user().Coin(), 30) << c.what;
    EXPECT_EQ(log.Contains("negative"), c.logged) << c.what;
  }
}

TEST(AbbreviateNumber, ShortFormsTruncateToOneDecimal) {
  struct Case {
    long long n;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1234, "1.2K"},
      {1999, "1.9K"},
      {10050, "10K"},
      {999999, "999.9K"},
      {1000000, "1M"},
      {12500000, "12.5M"},
      {2147483647, "2.1B"},
      {-45, "-45"},
      {-1500, "-1.5K"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::AbbrevationUtility::AbbreviateNumber(c.n), c.text) << c.n;
}
