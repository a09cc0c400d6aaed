// The ads on screen: the shipped overlay template shows the banner at its edge, and the
// full-screen ads with their countdowns; its close button ends them with the right result.
// Set TT_AD_SHOTS to a folder to keep a screenshot of each state.
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/PlatformComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Drives ads through a simulated network and reads the outcome from the overlay's own objects.
// OverlayWorld builds a headless world, instantiates the overlay template, initializes the network
// and runs 0.6 s, longer than the 0.5 s load time, so a test can show an ad straight away. Each
// test asks the network for an ad, advances the world so that the overlay catches up, then checks
// which objects are active. For full-screen ads, pressing the close button ends the ad and runs
// the callback given to the network.
struct OverlayWorld {
  World world;
  Renderer* renderer = nullptr;
  AdNetwork* net = nullptr;
  AdOverlay* overlay = nullptr;

  OverlayWorld() {
    RendererOptions o;
    o.width = 540;
    o.height = 960;
    renderer = &world.AddSystem<Renderer>(o, testing_support::ShippedData().string());
    renderer->SetDrawOnlyForCaptures(true);
    world.AddSystem<CanvasSystem>(renderer);
    RegisterCanvasComponents(world.registry());
    RegisterPlatformComponents(world.registry());
    AdNetworkOptions a;
    a.mode = AdNetworkMode::Simulate;
    a.fillRate = 1;
    a.loadSeconds = 0.5;
    // The countdown texts in the tests follow from these two lengths: after 1.05 s, 3.95 s of the
    // rewarded ad and 1.95 s of the interstitial wait remain, shown rounded up as 4 and 2.
    a.rewardedSeconds = 5;
    a.interstitialCloseAfter = 3;
    net = &world.AddSystem<AdNetwork>(a);
    world.CreateGameObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0x2d3a55);
    GameObject* go = world.Instantiate("ui/Ads/AdOverlay");
    overlay = go ? go->GetComponent<AdOverlay>() : nullptr;
    net->Initialize("key", {});
    world.RunFor(0.6);
  }
  // A null reference counts as inactive, and so does an object whose parent is switched off.
  bool Active(const Ref<GameObject>& go) const { return go && go->activeInHierarchy(); }
  std::string Countdown() const { return overlay->countdown->text; }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("TT_AD_SHOTS")) {
      renderer->RequestScreenshot(std::string(dir) + "/" + name + ".png");
      // The requested picture needs a frame to be taken from, so the world moves on one step more
      // when shots are on.
      world.StepHeadless();
    }
  }
};

}  // namespace

TEST(AdOverlayTest, BannerShowsAtItsEdge) {
  OverlayWorld w;
  ASSERT_TRUE(w.overlay);
  EXPECT_FALSE(w.Active(w.overlay->banner));
  EXPECT_FALSE(w.Active(w.overlay->fullScreen));
  w.net->ShowBanner(AdBannerPosition::Bottom, "None");
  w.world.StepHeadless();
  w.world.RunFor(0.6);
  ASSERT_TRUE(w.Active(w.overlay->banner));
  auto* rt = w.overlay->banner->GetComponent<RectTransform>();
  // Screen y grows upward: y + height is the banner's upper edge, which must stay under 200 of the
  // 960 rows.
  EXPECT_LT(rt->ScreenRect().y + rt->ScreenRect().height, 200) << "a strip along the bottom";
  w.Shot("banner_bottom");
  w.net->ShowBanner(AdBannerPosition::Top, "None");
  w.world.StepHeadless();
  EXPECT_GT(rt->ScreenRect().y, 700) << "moved to the top";
  w.net->HideBanner();
  w.world.StepHeadless();
  EXPECT_FALSE(w.Active(w.overlay->banner));
}

TEST(AdOverlayTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  OverlayWorld w;
  std::optional<bool> first;
  w.net->ShowRewarded("SkipLevel", [&](bool r) { first = r; });
  w.world.RunFor(1.05);
  ASSERT_TRUE(w.Active(w.overlay->fullScreen));
  EXPECT_EQ(w.Countdown(), "Reward in 4");
  EXPECT_TRUE(w.Active(Ref<GameObject>(&w.overlay->close->gameObject())))
      << "skippable at any time";
  w.Shot("rewarded_playing");
  w.overlay->close->Press();  // skipped
  // Checked before any further step: the callback has to run inside Press, while hiding the
  // overlay may take until the next step.
  ASSERT_TRUE(first);
  EXPECT_FALSE(*first);
  w.world.StepHeadless();
  EXPECT_FALSE(w.Active(w.overlay->fullScreen));

  // Gives the network its 0.5 s to load the next ad before it is asked for again.
  w.world.RunFor(0.6);
  std::optional<bool> second;
  w.net->ShowRewarded("SkipLevel", [&](bool r) { second = r; });
  w.world.RunFor(5.2);
  EXPECT_EQ(w.Countdown(), "Reward earned");
  w.Shot("rewarded_done");
  w.overlay->close->Press();
  ASSERT_TRUE(second);
  EXPECT_TRUE(*second);
}

TEST(AdOverlayTest, InterstitialClosesOnlyAfterItsCountdown) {
  OverlayWorld w;
  std::optional<bool> closed;
  w.net->ShowInterstitial("NextGame", [&](bool r) { closed = r; });
  w.world.RunFor(1.05);
  ASSERT_TRUE(w.Active(w.overlay->fullScreen));
  EXPECT_EQ(w.Countdown(), "Close in 2");
  EXPECT_FALSE(w.Active(Ref<GameObject>(&w.overlay->close->gameObject())));
  w.Shot("interstitial_countdown");
  // 1.05 + 2.1 = 3.15 s, just past the 3 s after which closing is allowed.
  w.world.RunFor(2.1);
  EXPECT_TRUE(w.Active(Ref<GameObject>(&w.overlay->close->gameObject())));
  EXPECT_EQ(w.Countdown(), "");
  w.overlay->close->Press();
  ASSERT_TRUE(closed);
  EXPECT_TRUE(*closed);
}
