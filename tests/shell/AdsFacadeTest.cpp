// The ads facade: banners, interstitials (settings, reachability, spacing), rewarded videos
// (single pending callback, unavailable toast), the remote ad settings, review once,
// installed-app checks and the version number.
#include <optional>

#include <gtest/gtest.h>

#include "FacadeFixture.h"
#include "engine/core/Debug.h"
#include "engine/platform/RemoteConfigService.h"
#include "shell/APIExtention.h"

using namespace game;
using AnalyticID::InterPlaceID;
using AnalyticID::RewardPlaceID;

// Each part is multiplied by ten for every part after it, and the products are added. "1.2.3"
// gives 100 + 20 + 3 = 123, and "2.10" gives 20 + 10 = 30, so different versions can share a
// number.
TEST(AdsFacadeTest, VersionNumbersWeighPartsFromTheLast) {
  struct Case {
    const char* text;
    int number;
  };
  // A part that is no number or does not fit an int counts as 0: "1.x.3" is 100 + 0 + 3. The empty
  // part after the dot in "3." still shifts the 3 to 30. Eleven nines in a row add up to more than
  // an int holds, and the sum stops at the largest int.
  const Case cases[] = {{"1.2.3", 123},
                        {"2.10", 30},
                        {"1.0.0", 100},
                        {"7", 7},
                        {"0.1.0", 10},
                        {"1.x.3", 103},
                        {"", 0},
                        {"3.", 30},
                        {"99999999999", 0},
                        {"9.9.9.9.9.9.9.9.9.9.9", 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(API::VersionNumberOf(c.text), c.number) << c.text;
  // The running version goes through the same conversion, from the TT_VERSION macro.
  EXPECT_EQ(API::GetVersionNumber(), API::VersionNumberOf(TT_VERSION));
}

// Each pass has exactly one reason to refuse: first no connection with interstitials on, then a
// connection with interstitials off.
TEST(AdsFacadeTest, ShowFullOfflineOrSwitchedOffCallsBackFalseAtOnce) {
  for (bool offline : {true, false}) {
    FacadeWorld f;
    ApiInfor settings = FacadeWorld::AllAdsOn();
    settings.IsUseInterstitial = offline;  // the online case has interstitials switched off
    auto& api = f.Start(settings);
    f.online = !offline;
    // An optional tells a callback that never came from one that came with false.
    std::optional<bool> closed;
    api.ShowFull([&](bool shown) { closed = shown; }, InterPlaceID::NextGame);
    ASSERT_TRUE(closed) << "answered inside the call, so the caller continues at once";
    EXPECT_FALSE(*closed);
    EXPECT_EQ(f.ads->shownCount(engine::AdFormat::Interstitial), 0);
  }
}

// The request at about 10 s is refused and the one at about 31 s is shown. That also proves a
// refused request does not restart the 30 s interval: counted from the refusal, only 21 s would
// have passed.
TEST(AdsFacadeTest, InterstitialsAreSpacedByTheInterval) {
  FacadeWorld f;
  ApiInfor settings = FacadeWorld::AllAdsOn();
  settings.InterstitialInterval = 30;
  auto& api = f.Start(settings);
  std::vector<bool> results;
  auto record = [&](bool shown) { results.push_back(shown); };
  api.ShowFull(record, InterPlaceID::NextGame);
  // The first result arrives only after the world has stepped, unlike a refusal, which is answered
  // inside the call.
  f.Step(2);
  ASSERT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(f.ads->shownCount(engine::AdFormat::Interstitial), 1);
  f.RunFor(10);
  api.ShowFull(record, InterPlaceID::Replay);
  EXPECT_EQ(results, (std::vector<bool>{true, false})) << "too soon: skipped at once";
  f.RunFor(21);
  api.ShowFull(record, InterPlaceID::ReplayIG);
  f.Step(2);
  EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
}

TEST(AdsFacadeTest, RewardedVideoPaysOnlyWhenWatchedAndIsTracked) {
  FacadeWorld f(FacadeWorld::Simulated());
  auto& api = f.Start();
  // Gives the simulated network time to load a video; without one the request would fail for
  // another reason.
  f.RunFor(0.6);
  ASSERT_TRUE(api.IsRewardLoaded());
  std::vector<bool> results;
  // Only the first video is scripted to close early; the second runs its normal course and pays.
  f.ads->Script({engine::AdOutcome::ClosedEarly});
  api.ShowReward([&](bool ok) { results.push_back(ok); }, RewardPlaceID::SkipLevel);
  f.RunFor(3);
  api.ShowReward([&](bool ok) { results.push_back(ok); }, RewardPlaceID::GetXCoin);
  f.RunFor(3);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  // The event is logged for each request, including the one that paid nothing.
  ASSERT_EQ(f.analytics->Count("RewardVideoAd"), 2);
  // Searches from the front for the oldest event, because Last gives only the newest.
  auto first = std::find_if(f.analytics->events.begin(), f.analytics->events.end(),
                            [](auto& e) { return e.name == "RewardVideoAd"; });
  ASSERT_TRUE(first->Find("AdRequest"));
  EXPECT_EQ(std::get<std::string>(*first->Find("AdRequest")), "SkipLevel");
  EXPECT_EQ(std::get<std::string>(*f.analytics->Last("RewardVideoAd")->Find("AdRequest")),
            "GetXCoin");
}

// There is room for one pending callback, so a caller must not count on an answer once another
// request has been made.
TEST(AdsFacadeTest, ASecondRewardRequestDropsTheFirstCallback) {
  FacadeWorld f(FacadeWorld::Simulated());
  auto& api = f.Start();
  f.RunFor(0.6);
  int firstCalls = 0;
  std::vector<bool> second;
  api.ShowReward([&](bool) { ++firstCalls; }, RewardPlaceID::Revive);
  f.RunFor(0.6);  // the first video plays; the next one has loaded meanwhile
  api.ShowReward([&](bool ok) { second.push_back(ok); }, RewardPlaceID::GiftBox);
  f.RunFor(5);
  EXPECT_EQ(firstCalls, 0) << "replaced: never called";
  // Only the number of answers is checked, not whether the reward was granted.
  EXPECT_EQ(second.size(), 1u) << "the newer callback is answered exactly once";
}

// No video is loaded in either pass; they differ only in whether the device is online at the
// moment of the request.
TEST(AdsFacadeTest, UnavailableRewardShowsTheToastAndFails) {
  for (bool offline : {true, false}) {
    engine::AdNetworkOptions o = FacadeWorld::Simulated();
    o.fillRate = 0;  // online, but nothing loads
    FacadeWorld f(o);
    auto& api = f.Start();
    f.RunFor(1);
    f.online = !offline;
    std::optional<bool> result;
    api.ShowReward([&](bool ok) { result = ok; }, RewardPlaceID::SpinAds);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_EQ(api.lastToast(), "Video Ads are unavailable at the moment");
    // The request is tracked even though no video could be shown.
    EXPECT_EQ(f.analytics->Count("RewardVideoAd"), 1);
  }
}

// Three separate worlds: the normal start, banners switched off in the settings, and no
// connection.
TEST(AdsFacadeTest, BannerFollowsSettingsAndReachability) {
  {
    FacadeWorld f;
    auto& api = f.Start();
    f.Step();
    EXPECT_TRUE(api.bannerShowing()) << "shown at start";
    EXPECT_TRUE(f.ads->banner().visible);
    EXPECT_EQ(f.ads->banner().position, engine::AdBannerPosition::Bottom);
    api.HideBanner();
    EXPECT_FALSE(f.ads->banner().visible);
    // HideBanner does not cancel the showing due 5 s after the start, so the banner comes back by
    // itself.
    f.RunFor(5.5);
    EXPECT_TRUE(f.ads->banner().visible) << "shown again 5 s after start";
  }
  {
    FacadeWorld f;
    ApiInfor s = FacadeWorld::AllAdsOn();
    s.IsUseBanner = false;
    auto& api = f.Start(s);
    // Runs past the 5 s mark, so both the showing at start and the later one are covered.
    f.RunFor(6);
    EXPECT_FALSE(api.bannerShowing());
    EXPECT_FALSE(f.ads->banner().requested);
  }
  {
    FacadeWorld f;
    // Set before Start, because the first showing is attempted there.
    f.online = false;
    auto& api = f.Start();
    f.RunFor(6);
    EXPECT_FALSE(api.bannerShowing());
    EXPECT_FALSE(f.ads->banner().visible);
  }
}

TEST(AdsFacadeTest, RemoteAdSettingsApplyAndMalformedOnesKeepThePrevious) {
  FacadeWorld f;
  auto& api = f.Start();
  auto& rc = *RemoteConfigStore::Instance();
  engine::Json defaults = rc.BuildDefaults();
  ASSERT_TRUE(defaults.contains("api_infor")) << "the facade adds its settings to the defaults";
  EXPECT_EQ(defaults["api_infor"]["IsUseReward"], true);

  // The value is JSON text inside a string, and it names only two of the settings.
  rc.Apply({{"api_infor", R"({"InterstitialInterval": 15, "IsMuteAds": true})"}});
  EXPECT_EQ(api.infor.InterstitialInterval, 15);
  EXPECT_TRUE(api.infor.IsMuteAds);
  EXPECT_TRUE(api.infor.IsUseBanner) << "fields not given keep their values";

  // In turn: broken text, a wrong type for a field, text that holds an array, a plain number, and
  // a 1 where a bool is needed.
  const engine::Json bad[] = {"{not json", R"({"InterstitialInterval": "soon"})", "[1, 2]", 42,
                              R"({"IsUseReward": 1})"};
  for (const auto& value : bad) {
    // A new capture for each value, so the count below is one error per bad value and not a
    // running total.
    engine::LogCapture log;
    rc.Apply({{"api_infor", value}});
    // Still 15 from the good settings applied above, so a bad value does not reset the settings to
    // their defaults either.
    EXPECT_EQ(api.infor.InterstitialInterval, 15) << value.dump();
    EXPECT_TRUE(api.infor.IsUseReward) << value.dump();
    EXPECT_EQ(log.CountErrors(), 1) << value.dump();
  }
  rc.Apply(
      {{"api_infor", engine::Json{{"IsEnableDebug", true}, {"UseInterIntervalForReward", true}}}});
  EXPECT_TRUE(api.infor.IsEnableDebug) << "an object works as well as its text";
}

// The facade's defaults ("api_infor") reach the configuration service at start-up, although the
// configuration holder is created first (as in the start-up scene).
TEST(AdsFacadeTest, TheFacadesDefaultsReachTheService) {
  FacadeWorld f;
  // Added before Start, so the service is already there to receive the defaults.
  auto& service = f.shell.world->AddSystem<engine::RemoteConfigService>(nullptr);
  f.Start();
  ASSERT_TRUE(service.defaults().contains("api_infor"));
  EXPECT_TRUE(service.defaults()["api_infor"].contains("IsEnableDebug"));
  // The facade's entry joins the other defaults and does not replace them.
  EXPECT_TRUE(service.defaults().contains("gameConfig"));
}

// IsEnableDebug switches the engine's own debug log, not only the facade's lines.
TEST(AdsFacadeTest, IsEnableDebugSwitchesTheEngineLog) {
  FacadeWorld f;
  f.Start();
  auto& rc = *RemoteConfigStore::Instance();
  // Off, on and off again, so both directions of the switch are exercised whatever the log was set
  // to before.
  for (bool on : {false, true, false}) {
    rc.Apply({{"api_infor", engine::Json{{"IsEnableDebug", on}}}});
    EXPECT_EQ(engine::Debug::DebugLogging(), on);
  }
  // The switch is static and outlives this world, and the loop leaves it off.
  engine::Debug::SetDebugLogging(true);  // as the other tests expect it
}

TEST(AdsFacadeTest, ReviewIsRequestedUntilRated) {
  FacadeWorld f;
  auto& api = f.Start();
  int requests = 0, launches = 0;
  bool answer = false;
  // The lambda reads the answer by reference, so changing the variable later changes how the next
  // request ends.
  f.links().requestReview = [&](std::function<void(bool)> done) {
    ++requests;
    done(answer);
  };
  f.links().launchReview = [&] { ++launches; };
  api.RequestReview();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(launches, 0) << "the request failed";
  // A failed request leaves the mark at 0, which is what lets the next call ask again.
  EXPECT_EQ(f.shell.settings->GetInt("IsRated"), 0);
  answer = true;
  // The first of these two calls succeeds, launches and stores the mark; the second finds the mark
  // and asks nothing.
  api.RequestReview();
  api.RequestReview();
  EXPECT_EQ(requests, 2) << "rated after the first good request";
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(f.shell.settings->GetInt("IsRated"), 1);
}

TEST(AdsFacadeTest, InstalledAppsAreAskedByPackageNameOnly) {
  FacadeWorld f;
  auto& api = f.Start();
  std::vector<std::string> asked;
  f.links().isAppInstalled = [&](const std::string& id) {
    asked.push_back(id);
    // The platform call may throw; the facade has to turn that into a plain false for its caller.
    if (id == "com.broken.app") throw std::runtime_error("package manager failed");
    return id == "com.studio.other";
  };
  EXPECT_TRUE(api.IsAppInstalled("com.studio.other"));
  EXPECT_FALSE(api.IsAppInstalled("com.studio.missing"));
  EXPECT_FALSE(api.IsAppInstalled("com.broken.app")) << "an error reads as not installed";
  EXPECT_FALSE(api.IsAppInstalled("x; rm -rf ~"));
  EXPECT_FALSE(api.IsAppInstalled(""));
  // Five names were tried. The one with spaces and a semicolon and the empty one were turned down
  // before reaching the platform.
  EXPECT_EQ(asked.size(), 3u) << "names that cannot be packages are never passed on";
  EXPECT_TRUE(API::IsAndroid());
  EXPECT_FALSE(API::IsIOS());
}

TEST(AdsFacadeTest, ShuffleMovesEveryItemAndCorrectStringDropsCarriageReturns) {
  // A fixed seed keeps the 50 rounds for each length repeatable.
  engine::Random random(7);
  // Starts at 2, since a single item has nowhere else to go.
  for (int n = 2; n <= 12; ++n)
    for (int round = 0; round < 50; ++round) {
      std::vector<int> list(static_cast<size_t>(n));
      // Each item holds its own index, so a value equal to its position afterwards is an item that
      // did not move.
      for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)] = i;
      APIExtention::Shuffle(list, random);
      for (int i = 0; i < n; ++i) ASSERT_NE(list[static_cast<size_t>(i)], i) << "n=" << n;
      std::vector<int> sorted = list;
      std::sort(sorted.begin(), sorted.end());
      // Sorted, the list must be 0 to n-1 again: nothing lost and nothing doubled.
      for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
    }
  std::vector<int> one{5}, none;
  // Lists of one and zero items must return normally, although no item can move.
  APIExtention::Shuffle(one, random);
  APIExtention::Shuffle(none, random);
  EXPECT_EQ(one, std::vector<int>{5});

  EXPECT_EQ(APIExtention::CorrectString(std::string("a\r\nb\r")), "a\nb");
  EXPECT_EQ(APIExtention::CorrectString(std::string("")), std::nullopt);
  EXPECT_EQ(APIExtention::CorrectString(std::nullopt), std::nullopt);
  // Only input that is empty to begin with gives nullopt; text that becomes empty once its
  // carriage returns are dropped stays an empty string.
  EXPECT_EQ(APIExtention::CorrectString(std::string("\r")), "");
}
