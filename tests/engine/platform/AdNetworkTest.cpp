// The simulated ad network: loads with delays and fill, banners, full-screen ads ending by
// scripted outcome or by the player's close button, offline and "none" modes.
#include <optional>

#include <gtest/gtest.h>

#include "engine/platform/AdNetwork.h"

using namespace engine;

namespace {

// A network with a hand-driven clock. Time passes for it only inside Run, so the tests decide
// exactly when loads, countdowns and callbacks can happen.
struct Net {
  AdNetwork net;
  double now = 0;
  explicit Net(AdNetworkOptions o) : net(o) {}
  void Run(double seconds) {
    double end = now + seconds;
    // The small slack absorbs rounding in the repeated sums of 0.05; without it a sum landing just
    // under the end would cost one extra step. Run(0.05) from zero therefore advances exactly
    // once.
    while (now < end - 1e-9) {
      now += 0.05;
      net.Advance(now);
    }
  }
};

// With a fill rate of 1 and loads of 1 second, a wait of 1.1 seconds is enough for an ad to be
// ready. The autoPlay flag chooses between ads that end by script and ads that wait for
// PressClose.
AdNetworkOptions Simulated(bool autoPlay) {
  AdNetworkOptions o;
  o.mode = AdNetworkMode::Simulate;
  o.autoPlay = autoPlay;
  o.fillRate = 1;
  o.loadSeconds = 1;
  o.rewardedSeconds = 5;
  o.interstitialCloseAfter = 3;
  return o;
}

}  // namespace

TEST(AdNetworkTest, RewardedOutcomesInHeadlessRuns) {
  struct Case {
    std::deque<AdOutcome> script;
    bool expected;
    // An early close comes halfway through the 5-second video, at 2.5; a failed show has no
    // playing time at all.
    double endsAfter;  // seconds of video before the callback
  };
  const Case cases[] = {
      {{}, true, 5},  // nothing scripted: watched to the end
      {{AdOutcome::Watched}, true, 5},
      {{AdOutcome::ClosedEarly}, false, 2.5},
      {{AdOutcome::FailedToShow}, false, 0},
  };
  for (const auto& c : cases) {
    Net n(Simulated(true));
    n.net.Initialize("key", {});
    EXPECT_FALSE(n.net.IsRewardedReady()) << "a load takes time";
    n.Run(1.1);
    ASSERT_TRUE(n.net.IsRewardedReady());
    // The script has to be in place before the show it is meant to decide.
    n.net.Script(c.script);
    std::optional<bool> result;
    n.net.ShowRewarded("SkipLevel", [&](bool r) { result = r; });
    EXPECT_FALSE(result) << "never answered inside the call";
    EXPECT_FALSE(n.net.IsRewardedReady()) << "the shown ad is used up";
    // The two runs bracket the end. For a full video the first stops at 4.8 seconds, still
    // playing, and the second at 5.1, answered. A failed show skips the first and must answer
    // within 0.3.
    if (c.endsAfter > 0) {
      n.Run(c.endsAfter - 0.2);
      EXPECT_FALSE(result) << "still playing";
      ASSERT_TRUE(n.net.fullScreen());
      EXPECT_EQ(n.net.fullScreen()->placement, "SkipLevel");
    }
    n.Run(0.3);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, c.expected);
    EXPECT_FALSE(n.net.fullScreen());
    // Long enough for the 1-second load of the following ad, with no second call to Initialize.
    n.Run(1.1);
    EXPECT_TRUE(n.net.IsRewardedReady()) << "the next one loads by itself";
  }
}

TEST(AdNetworkTest, PlayerClosesFullScreenAds) {
  Net n(Simulated(false));
  n.net.Initialize("key", {});
  n.Run(1.1);
  // The close button of a rewarded video is there all along; it pays only after the end.
  std::optional<bool> first;
  n.net.ShowRewarded("Revive", [&](bool r) { first = r; });
  n.Run(2);
  ASSERT_TRUE(n.net.fullScreen());
  EXPECT_TRUE(n.net.fullScreen()->closeVisible());
  // Two of the 5 seconds have passed. The tolerance allows for about two clock steps of 0.05.
  EXPECT_NEAR(n.net.fullScreen()->secondsLeft(), 3, 0.11);
  n.Run(10);
  // The close comes 12 seconds after the show, well past the video's 5, so the reward is due.
  n.net.PressClose();
  EXPECT_FALSE(n.net.fullScreen()) << "the player's close ends it";
  ASSERT_TRUE(first);
  EXPECT_TRUE(*first) << "watched past the end, then closed";

  // The first show used up its ad, so the next one needs time to load before it can be shown.
  n.Run(1.1);
  std::optional<bool> skipped;
  n.net.ShowRewarded("Revive", [&](bool r) { skipped = r; });
  n.Run(1);
  // Closed after 1 of 5 seconds: the callback still comes, but with false.
  n.net.PressClose();
  ASSERT_TRUE(skipped);
  EXPECT_FALSE(*skipped);

  // An interstitial's close button appears after its countdown.
  std::optional<bool> closed;
  n.net.ShowInterstitial("NextGame", [&](bool r) { closed = r; });
  n.Run(1);
  EXPECT_FALSE(n.net.fullScreen()->closeVisible());
  n.net.PressClose();
  EXPECT_TRUE(n.net.fullScreen()) << "pressing a hidden button does nothing";
  // Together with the second already run this makes 3.1 seconds, just past the 3-second countdown.
  n.Run(2.1);
  EXPECT_TRUE(n.net.fullScreen()->closeVisible());
  n.net.PressClose();
  ASSERT_TRUE(closed);
  EXPECT_TRUE(*closed);
}

TEST(AdNetworkTest, NothingLoadsOfflineOrInModeNone) {
  // The lambda below captures this by reference, so flipping it later changes what the network
  // sees. It is declared before the network so that it outlives it.
  bool online = false;
  Net off(Simulated(true));
  // Set before Initialize, so that the first load attempts already find the connection down.
  off.net.online = [&] { return online; };
  off.net.Initialize("key", {});
  off.net.ShowBanner(AdBannerPosition::Bottom, "None");
  off.Run(5);
  EXPECT_FALSE(off.net.IsRewardedReady());
  EXPECT_FALSE(off.net.IsInterstitialReady());
  EXPECT_FALSE(off.net.banner().visible);
  std::optional<bool> r;
  off.net.ShowInterstitial("NextGame", [&](bool v) { r = v; });
  // Showing without a loaded ad still answers, with false, once the clock moves. A caller waiting
  // for the callback is not left hanging.
  off.Run(0.1);
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
  online = true;  // the connection comes back: the retry loads
  // The run has to cover the default retry wait, which Simulated leaves alone, plus the 1-second
  // load.
  off.Run(12);
  EXPECT_TRUE(off.net.IsRewardedReady());
  // The banner was asked for while offline and ShowBanner is not called again, so the request and
  // its position must have been remembered.
  EXPECT_TRUE(off.net.banner().visible);
  EXPECT_EQ(off.net.banner().position, AdBannerPosition::Bottom);
  off.net.HideBanner();
  EXPECT_FALSE(off.net.banner().visible);

  AdNetworkOptions none = Simulated(true);
  none.mode = AdNetworkMode::None;
  Net n(none);
  n.net.Initialize("key", {});
  n.net.ShowBanner(AdBannerPosition::Top, "None");
  n.Run(30);
  EXPECT_FALSE(n.net.IsRewardedReady());
  EXPECT_FALSE(n.net.banner().visible);
}

TEST(AdNetworkTest, InstantModeAnswersOnTheNextPoll) {
  AdNetworkOptions o;
  o.mode = AdNetworkMode::Instant;
  Net n(o);
  n.net.Initialize("key", {});
  // No time has passed since Initialize: in this mode ads are ready without a single Advance.
  EXPECT_TRUE(n.net.IsRewardedReady());
  EXPECT_TRUE(n.net.IsInterstitialReady());
  std::optional<bool> r;
  n.net.ShowRewarded("SpinAds", [&](bool v) { r = v; });
  EXPECT_FALSE(r);
  // One Advance is enough to deliver the answer, but it still does not arrive inside ShowRewarded.
  n.Run(0.05);
  ASSERT_TRUE(r);
  EXPECT_TRUE(*r);
  EXPECT_EQ(n.net.shownCount(AdFormat::Rewarded), 1);
}

TEST(AdNetworkTest, FillRateDecidesWhetherALoadGetsAnAd) {
  AdNetworkOptions o = Simulated(true);
  o.fillRate = 0;
  // With a 2-second retry and 1-second loads, the 20 seconds below hold several attempts, so this
  // checks more than the first refusal.
  o.retrySeconds = 2;
  Net n(o);
  n.net.Initialize("key", {});
  n.Run(20);
  EXPECT_FALSE(n.net.IsRewardedReady()) << "no fill, retried, still no fill";
}

TEST(AdNetworkTest, ModeNamesParse) {
  EXPECT_EQ(ParseAdNetworkMode("instant"), AdNetworkMode::Instant);
  EXPECT_EQ(ParseAdNetworkMode("simulate"), AdNetworkMode::Simulate);
  EXPECT_EQ(ParseAdNetworkMode("none"), AdNetworkMode::None);
  // Mode names are case-sensitive, and an unknown one gives no value instead of a default.
  EXPECT_FALSE(ParseAdNetworkMode("Instant"));
  auto outcomes = ParseAdOutcomes("watched,closed,failed");
  ASSERT_TRUE(outcomes);
  EXPECT_EQ(*outcomes, (std::deque<AdOutcome>{AdOutcome::Watched, AdOutcome::ClosedEarly,
                                              AdOutcome::FailedToShow}));
  // One bad item rejects the whole list: a comma at either end leaves an item with no name,
  // outcome names are case-sensitive too, and a semicolon does not separate.
  for (const char* bad : {"", "watched,", ",closed", "Watched", "watched;closed"})
    EXPECT_FALSE(ParseAdOutcomes(bad)) << bad;
}
