// The more-games offer in a whole headless run: the featured picture comes from a local server
// while the splash waits, so the game clock must keep pace with the download for the offer to
// have its picture, as it would for a player.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/core/World.h"
#include "engine/platform/AnalyticsEvent.h"
#include "promo/MoregameFull.h"
#include "promo/MoregameManager.h"
#include "support/LocalServer.h"
#include "support/TestSupport.h"

TEST(MoreGamesOfferRun, TheSecondRunShowsTheOfferWithItsDownloadedPicture) {
  std::ifstream in(testing_support::TestData() / "promo/SkyHopperPortrait.png", std::ios::binary);
  std::stringstream png;
  png << in.rdbuf();
  LocalServer server;
  server.Serve("/portrait.png", png.str(), "image/png");
  server.Start();

  testing_support::TempDir dir;
  engine::Json list = {{"Moregames",
                        {{{"GameName", "Sky Hopper"},
                          {"GameLink", "https://store.tumbletown.invalid/apps/details?id=com.sky"},
                          {"Feature", true},
                          {"Portrait", true},
                          {"FullLink", server.Url("/landscape.png")},
                          {"FullPortraitLink", server.Url("/portrait.png")}}}}};
  engine::Json answer = {{"moregameInfor", list.dump()}};
  app::AppOptions o;
  o.headless = true;
  o.ads = "instant";  // no app-open ad, which would take the offer's place
  o.maxSeconds = 6;   // past the splash
  o.dataDir = (dir.path() / "player").string();
  o.remoteConfig = dir.Write("remote.json", answer.dump()).string();
  for (bool firstRun : {true, false}) {
    app::Application run(o);
    EXPECT_EQ(run.Run(), 0);
    auto* manager = game::promo::MoregameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->openFirstTime, firstRun);
    ASSERT_NE(manager->featuredImage, nullptr) << "the picture arrived during the splash";
    EXPECT_EQ(manager->FullMoregameShowed, !firstRun);
    auto offers = run.world().FindObjectsOfType<game::promo::MoregameFull>();
    EXPECT_EQ(offers.size(), firstRun ? 0u : 1u);
  }
}
