// The end of the splash asks for the more-games offer, except after an app-open ad.
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "promo/MoregameFull.h"
#include "promo/MoregameManager.h"
#include "shell/SplashSceneManager.h"

// Runs a shortened splash in a fresh world for each answer to whether an app-open ad was shown,
// then checks the manager's flag and the number of MoregameFull views.
TEST(SplashOfferTest, TheSplashShowsTheOfferUnlessAnAppOpenAdWasShown) {
  for (bool adShown : {false, true}) {
    PromoWorld w;
    w.settings->SetInt(game::promo::MoregameManager::kFirstOpenKey, 1);
    auto& m = w.Manager();
    w.Answer(List({Entry("Sky Hopper", "com.tumbletown.skyhopper",
                         {{"Feature", true}, {"FullLink", w.Url("/SkyHopperLandscape.png")}})}));
    // The full picture has to be downloaded before the splash ends.
    ASSERT_TRUE(w.Settle());
    w.world->Get<game::PlatformLinks>()->appOpenAdShown = [adShown] { return adShown; };
    auto& go = w.world->CreateGameObject("Splash");
    auto& splash = go.AddComponent<game::SplashSceneManager>();
    splash.splashSeconds = 0.1f;
    splash.adGapSeconds = 0.1f;
    // One second covers both 0.1 s waits and leaves time for the view to appear.
    w.Run(1.0);
    EXPECT_EQ(m.FullMoregameShowed, !adShown) << "app-open ad shown: " << adShown;
    EXPECT_EQ(w.world->FindObjectsOfType<game::promo::MoregameFull>().size(), adShown ? 0u : 1u);
  }
}
