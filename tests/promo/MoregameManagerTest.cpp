// The more-games list: the first run and the once-per-run offer, which games are usable and
// which is featured, the featured picture, and what a tap opens.
#include <algorithm>

#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Debug.h"
#include "promo/MoregameFull.h"
#include "promo/MoregameManager.h"
#include "promo/UpdateGames.h"

using game::promo::MoregameFull;
using game::promo::MoregameManager;

namespace {

// Null when no offer is on screen, which the tests use to check that nothing was shown.
MoregameFull* OpenOffer(engine::World& world) {
  auto offers = world.FindObjectsOfType<MoregameFull>();
  return offers.empty() ? nullptr : offers.front();
}

// Keeps the order of the list; as the manager shuffles its usable games, callers that compare with
// a fixed list sort the names first.
std::vector<std::string> Names(const std::vector<game::promo::MoregameInfor>& list) {
  std::vector<std::string> out;
  for (auto& e : list) out.push_back(e.GameName);
  return out;
}

// A list whose featured game has a landscape picture on the local server.
engine::Json OfferList(PromoWorld& w, engine::Json more = engine::Json::object()) {
  engine::Json featured = {{"Feature", true},
                           {"FullLink", w.Url("/SkyHopperLandscape.png")},
                           {"FullPortraitLink", w.Url("/SkyHopperPortrait.png")}};
  // A key given in `more` replaces the default of the same name, and a new key is added. Passing
  // FullLink thus swaps the landscape picture, while passing Portrait only adds the flag.
  for (auto& [k, v] : more.items()) featured[k] = v;
  return List({Entry("Sky Hopper", "com.tumbletown.skyhopper", featured),
               Entry("Bakery Blitz", "com.tumbletown.bakeryblitz")});
}

}  // namespace

// Walks through the life of an offer: the first run holds it back unless forced, the callback
// fires on closing and not on showing, and a second request in the same run does nothing.
TEST(MoregameManagerTest, TheOfferWaitsForTheSecondRunAndShowsOncePerRun) {
  struct Case {
    const char* what;
    bool firstRun;
    bool forced;
    bool shown;
  } cases[] = {
      {"first run: no offer", true, false, false},
      {"first run, forced: shown", true, true, true},
      {"second run: shown", false, false, true},
  };
  for (const Case& c : cases) {
    PromoWorld w;
    // The stored key is what tells a later run from a first one, so it has to be written before
    // the manager is created.
    if (!c.firstRun) w.settings->SetInt(MoregameManager::kFirstOpenKey, 1);
    auto& m = w.Manager();
    EXPECT_EQ(m.openFirstTime, c.firstRun) << c.what;
    // Holds for both kinds of run: the manager marks the first run as soon as it starts, whether
    // or not an offer is ever shown.
    EXPECT_EQ(w.settings->GetInt(MoregameManager::kFirstOpenKey), 1) << c.what;
    w.Answer(OfferList(w));
    ASSERT_TRUE(w.Settle()) << c.what;
    // With the picture loaded, a missing offer can only come from the first-run rule, as an offer
    // without its picture is refused for that reason alone.
    ASSERT_TRUE(m.featuredImage) << c.what;

    int calls = 0;
    bool result = false;
    auto count = [&](bool ok) {
      ++calls;
      result = ok;
    };
    m.ShowMoregameFull(count, c.forced);
    w.Step();
    MoregameFull* offer = OpenOffer(*w.world);
    EXPECT_EQ(offer != nullptr, c.shown) << c.what;
    EXPECT_EQ(w.Count("Moregame_Impression"), c.shown ? 1 : 0) << c.what;
    EXPECT_EQ(calls, 0) << "the callback waits for the offer to close (or is never called): "
                        << c.what;
    // The unforced first run ends here, with no offer to close.
    if (!offer) continue;
    EXPECT_EQ(offer->infor().GameName, "Sky Hopper");
    offer->PressedClose();
    w.Step();
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_TRUE(result) << c.what;
    EXPECT_EQ(OpenOffer(*w.world), nullptr) << c.what;

    // A repeat in the same run is dropped silently: the callback count stays at 1. That differs
    // from a missing picture, which answers false.
    m.ShowMoregameFull(count, false);
    w.Step();
    EXPECT_EQ(OpenOffer(*w.world), nullptr) << "never twice in a run: " << c.what;
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_EQ(w.Count("Moregame_Impression"), 1) << c.what;
  }
}

// The order of the steps decides the results: installed games are dropped first, then the featured
// one is picked from the rest and taken out. In the first case B goes as installed and A as
// featured, which leaves C. In the last, A is dropped before the choice, so B is featured and
// nothing is left. If dropping would empty the list, all games are kept.
TEST(MoregameManagerTest, InstalledGamesAreDroppedAndTheFeaturedOneTakenOut) {
  struct Case {
    const char* what;
    engine::Json list;
    std::vector<std::string> installed;
    std::string featured;             // "" for none
    std::vector<std::string> usable;  // sorted
  } cases[] = {
      {"featured A, installed B, usable C",
       List({Entry("A", "com.a", {{"Feature", true}}), Entry("B", "com.b"), Entry("C", "com.c")}),
       {"com.b"},
       "A",
       {"C"}},
      {"without a featured game the first with a full picture wins",
       List({Entry("A", "com.a"), Entry("B", "com.b", {{"FullLink", "http://x.invalid/b.png"}}),
             Entry("C", "com.c", {{"FullLink", "http://x.invalid/c.png"}})}),
       {},
       "B",
       {"A", "C"}},
      {"a full picture that is only carriage returns does not count",
       List({Entry("A", "com.a", {{"FullLink", "\r\r"}}), Entry("B", "com.b")}),
       {},
       "",
       {"A", "B"}},
      {"all installed: all kept",
       List({Entry("A", "com.a", {{"Feature", true}}), Entry("B", "com.b")}),
       {"com.a", "com.b"},
       "A",
       {"B"}},
      {"an installed featured game is not featured",
       List({Entry("A", "com.a", {{"Feature", true}}), Entry("B", "com.b", {{"Feature", true}})}),
       {"com.a"},
       "B",
       {}},
  };
  for (const Case& c : cases) {
    PromoWorld w;
    for (auto& p : c.installed) w.packages->Add(p);
    auto& m = w.Manager();
    w.Answer(c.list);
    // No Settle is needed, since the choice is made as soon as the list arrives; whether a picture
    // can be fetched plays no part in it.
    ASSERT_TRUE(m.IsMoregameLoaded) << c.what;
    // No featured game is a null pointer, compared here as an empty name.
    EXPECT_EQ(m.featuredMoregame ? m.featuredMoregame->GameName : "", c.featured) << c.what;
    auto usable = Names(m.usableMoregames);
    std::sort(usable.begin(), usable.end());
    EXPECT_EQ(usable, c.usable) << c.what;
  }
}

// Stricter than an ordinary shuffle, which leaves at least one of seven games in place about 63%
// of the time (only 1,854 of the 5,040 orders move them all). The manager's shuffle must give such
// an order on every run, as no seed is set here.
TEST(MoregameManagerTest, TheUsableListIsShuffledSoThatEveryGameMoves) {
  PromoWorld w;
  auto& m = w.Manager();
  engine::Json games = engine::Json::array();
  for (int i = 0; i < 7; ++i)
    games.push_back(Entry("G" + std::to_string(i), "com.g" + std::to_string(i)));
  // None of the seven is featured or has a full picture, so none is taken out and the indices can
  // be compared one to one.
  w.Answer({{"Moregames", games}});
  ASSERT_EQ(m.usableMoregames.size(), 7u);
  for (size_t i = 0; i < 7; ++i)
    EXPECT_NE(m.usableMoregames[i].GameName, "G" + std::to_string(i)) << "index " << i;
}

TEST(MoregameManagerTest, TheFeaturedPictureFollowsItsShapeAndAMissingOneAnswersFalse) {
  {
    PromoWorld w;
    auto& m = w.Manager();
    w.Answer(OfferList(w, {{"Portrait", true}}));
    ASSERT_TRUE(w.Settle());
    // Only the picture of the chosen shape is fetched; the hit counts show that the other is not
    // downloaded as well. The size, taller than wide, confirms which one was decoded.
    EXPECT_EQ(w.server.Hits("/SkyHopperPortrait.png"), 1);
    EXPECT_EQ(w.server.Hits("/SkyHopperLandscape.png"), 0);
    ASSERT_TRUE(m.featuredImage);
    EXPECT_EQ(m.featuredImage->width(), 400);
    EXPECT_EQ(m.featuredImage->height(), 600);
  }
  {
    PromoWorld w;
    // A later run, so that the missing picture is the only reason for the refusal and the callback
    // answers false instead of staying silent.
    w.settings->SetInt(MoregameManager::kFirstOpenKey, 1);
    auto& m = w.Manager();
    engine::LogCapture log;
    w.Answer(OfferList(w, {{"FullLink", w.Url("/nothing-here.png")}}));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(m.featuredImage, nullptr);
    EXPECT_TRUE(log.Contains("nothing-here.png"));
    std::vector<bool> answers;
    m.ShowMoregameFull([&](bool ok) { answers.push_back(ok); }, false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(w.Count("Moregame_Impression"), 0);
    EXPECT_EQ(OpenOffer(*w.world), nullptr);
  }
}

// An empty tracking link falls back to the store page built from the package name. The click is
// tracked with the game's name in both cases.
TEST(MoregameManagerTest, TapsOpenTheTrackingLinkOrTheStorePage) {
  struct Case {
    const char* what;
    std::string tracking;
    std::string opened;
  } cases[] = {
      {"tracking link", "https://track.tumbletown.invalid/c?g=sky",
       "https://track.tumbletown.invalid/c?g=sky"},
      {"store page", "", PromoWorld::Store("com.tumbletown.skyhopper")},
  };
  for (const Case& c : cases) {
    PromoWorld w;
    w.settings->SetInt(MoregameManager::kFirstOpenKey, 1);
    auto& m = w.Manager();
    w.Answer(OfferList(w, {{"TrackingLink", c.tracking}}));
    ASSERT_TRUE(w.Settle());
    bool closed = false;
    // The argument is ignored on purpose: this test only asks that the callback runs, which tells
    // that the offer was closed by the tap.
    m.ShowMoregameFull([&](bool) { closed = true; }, false);
    MoregameFull* offer = OpenOffer(*w.world);
    ASSERT_NE(offer, nullptr) << c.what;
    offer->playButton->Press();
    w.Step();
    EXPECT_EQ(w.Opened(), std::vector<std::string>{c.opened}) << c.what;
    EXPECT_EQ(w.Tracked("Moregame_Click"), std::vector<std::string>{"GameName=Sky Hopper"})
        << c.what;
    EXPECT_TRUE(closed) << "the offer closes after its page opened: " << c.what;
  }
}

// The second manager removes itself during the step, so one remains and Instance() still points to
// the first. References to the second must not be used after that.
TEST(MoregameManagerTest, ASecondManagerLeavesTheFirstInCharge) {
  PromoWorld w;
  auto& first = w.Manager();
  auto& go = w.world->CreateGameObject("Again");
  go.AddComponent<MoregameManager>();
  w.Step();
  EXPECT_EQ(MoregameManager::Instance(), &first);
  EXPECT_EQ(w.world->FindObjectsOfType<MoregameManager>().size(), 1u);
}

TEST(MoregameManagerTest, UpdateGamesOpensItsPackagesStorePage) {
  PromoWorld w;
  w.Manager();
  auto& go = w.world->CreateGameObject("Update");
  go.AddComponent<engine::RectTransform>();
  auto& button = go.AddComponent<engine::Button>();
  auto& update = go.AddComponent<game::promo::UpdateGames>();
  update.androidPackage = "com.tumbletown.game";
  w.Step();
  button.Press();
  EXPECT_EQ(w.Opened(), std::vector<std::string>{PromoWorld::Store("com.tumbletown.game")});
  // Changing the package after the start shows that it is read at the time of the click. The name
  // with slashes is refused, OnClick() reports false, and the count of opened pages stays at the
  // one from the press before.
  update.androidPackage = "com.x/../../y";
  EXPECT_FALSE(update.OnClick());
  EXPECT_EQ(w.Opened().size(), 1u);
}
