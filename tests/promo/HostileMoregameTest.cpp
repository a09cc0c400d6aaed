// What the network may send the more-games list: text that is not a list, links to other
// schemes, pictures too large to decode, servers that hang or send too much, and answers that
// come after their tile is gone. None of it may crash, and none of it may be trusted.
#include <chrono>

#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "engine/core/Debug.h"
#include "promo/MoregameItem.h"
#include "promo/MoregameManager.h"

using game::promo::MoregameItem;
using game::promo::MoregameManager;

// Each case first delivers a good list, since "changes nothing" can only be seen against a known
// state: A is featured and therefore taken out, which leaves B as the one usable game. The log
// capture opens after that answer, so the single error counted belongs to the malformed list.
TEST(HostileMoregameTest, AMalformedListIsLoggedOnceAndChangesNothing) {
  const char* cases[] = {
      "{not json",
      R"([1, 2, 3])",
      R"({"Moregames": {"GameName": "x"}})",
      R"({"Moregames": [{"GameName": 7}]})",
      R"({"Moregames": [{"GameName": "A", "Feature": "yes"}]})",
      R"({"Moregames": ["A"]})",
  };
  for (const char* text : cases) {
    PromoWorld w;
    auto& m = w.Manager();
    w.Answer(List({Entry("A", "com.a", {{"Feature", true}}), Entry("B", "com.b")}));
    ASSERT_EQ(m.usableMoregames.size(), 1u);
    engine::LogCapture log;
    w.Answer(engine::Json(text));
    EXPECT_EQ(log.CountErrors(), 1) << text;
    EXPECT_TRUE(log.Contains("more-games list is not usable")) << text;
    ASSERT_EQ(m.usableMoregames.size(), 1u) << text;
    EXPECT_EQ(m.usableMoregames[0].GameName, "B") << text;
    EXPECT_EQ(m.featuredMoregame->GameName, "A") << text;
  }
}

// The same link is tried in three places: as the featured picture and tracking link of A, and as
// the icon of B. Each has its own way to the network or the system, so each is checked separately.
TEST(HostileMoregameTest, LinksOtherThanHttpAreRefusedWithoutARequestAndNothingOpens) {
  for (std::string link : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x.png",
                           "content://icons/1"}) {
    PromoWorld w;
    w.settings->SetInt(MoregameManager::kFirstOpenKey, 1);
    auto& m = w.Manager();
    engine::LogCapture log;
    w.Answer(
        List({Entry("A", "com.a", {{"Feature", true}, {"FullLink", link}, {"TrackingLink", link}}),
              Entry("B", "com.b", {{"IconLink", link}})}));
    // Read straight after the answer, before any frame, so a request started by the list would
    // still be pending here.
    EXPECT_EQ(w.http->pending(), 0u) << link;
    EXPECT_EQ(m.featuredImage, nullptr) << link;
    EXPECT_TRUE(log.Contains("refused")) << link;
    // The icon: refused, the built-in tile stays.
    auto& content = w.world->CreateGameObject("Content");
    m.LoadMoreGameItem(content.transform());
    EXPECT_EQ(w.http->pending(), 0u) << link;
    // A is featured and so not in the usable list; the first tile is therefore B's, the one with
    // the refused icon link.
    auto* tile = content.transform().children().front()->gameObject().GetComponent<MoregameItem>();
    EXPECT_FALSE(tile->loading()) << link;
    // A tracking link of another scheme opens nothing.
    m.OnClickFull(*m.featuredMoregame);
    EXPECT_TRUE(w.Opened().empty()) << link;
    EXPECT_EQ(w.server.TotalHits(), 0) << link;
  }
}

// Neither entry is featured or has a full picture, so both get a tile and both are pressed.
// Exactly one page may open, B's, whatever order the shuffle gave the tiles.
TEST(HostileMoregameTest, StoreLinksWhosePackageIsNoPackageNameOpenNothing) {
  PromoWorld w;
  auto& m = w.Manager();
  w.Answer(List({Entry("A", "../../etc;rm -rf"), Entry("B", "com.b")}));
  auto& content = w.world->CreateGameObject("Content");
  m.LoadMoreGameItem(content.transform());
  for (auto* child : content.transform().children())
    child->gameObject().GetComponent<MoregameItem>()->button->Press();
  EXPECT_EQ(w.Opened(), std::vector<std::string>{PromoWorld::Store("com.b")});
}

TEST(HostileMoregameTest, PicturesTooLargeAreRefusedBeforeDecodingAndOversizedAnswersFail) {
  // Each path has its own expected reason, so a refusal for one cause cannot pass for the other.
  struct Case {
    const char* path;
    const char* why;  // part of the logged reason
  } cases[] = {
      {"/huge.png", "20000"},
      {"/big.png", "over the limit"},
  };
  for (const Case& c : cases) {
    PromoWorld w;
    // Marks this as a later run. On a first run an unforced offer stays silent and never calls
    // back, which would leave the list of answers empty instead of holding one false.
    w.settings->SetInt(MoregameManager::kFirstOpenKey, 1);
    auto& m = w.Manager();
    engine::LogCapture log;
    w.Answer(List({Entry("A", "com.a", {{"Feature", true}, {"FullLink", w.Url(c.path)}})}));
    // The download has to be over before the picture is checked; otherwise a null picture could
    // just mean that it has not arrived yet.
    ASSERT_TRUE(w.Settle()) << c.path;
    EXPECT_EQ(m.featuredImage, nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.why)) << c.path;
    std::vector<bool> answers;
    m.ShowMoregameFull([&](bool ok) { answers.push_back(ok); }, false);
    EXPECT_EQ(answers, std::vector<bool>{false}) << c.path;
  }
}

// Two things are asked at once: the request ends by its deadline, with one second to spare, and
// the frames do not wait for it. If a step blocked on the network, the time limit might still
// hold, but the frame count would stay near one.
TEST(HostileMoregameTest, AHungServerEndsWithinTheDeadlineWhileFramesKeepRunning) {
  PromoWorld w;
  auto& m = w.Manager();
  w.Answer(List({Entry("A", "com.a", {{"Feature", true}, {"FullLink", w.Url("/hang")}})}));
  ASSERT_EQ(w.http->pending(), 1u);
  auto started = std::chrono::steady_clock::now();
  int frames = 0;
  // The condition doubles as the frame counter, as it is evaluated while the world is being
  // pumped.
  bool ended = w.Pump(
      [&] {
        ++frames;
        return w.http->pending() == 0;
      },
      PromoWorld::QuickLimits().deadlineSeconds + 1);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_TRUE(ended) << "still pending after " << took << " s";
  EXPECT_LT(took, PromoWorld::QuickLimits().deadlineSeconds + 1);
  EXPECT_GT(frames, 20) << "frames ran while the request hung";
  EXPECT_EQ(m.featuredImage, nullptr);
}

// The icon is served 150 ms late so that the tile is destroyed while its request is still pending.
// An answer that reached the dead tile would show as a loaded entry or as a logged error.
TEST(HostileMoregameTest, ALateIconAnswerAfterItsTileWasDestroyedTouchesNothing) {
  PromoWorld w;
  w.server.lateMillis = 150;
  auto& m = w.Manager();
  w.Answer(List({Entry("A", "com.a", {{"IconLink", w.Url("/late.png")}})}));
  auto& content = w.world->CreateGameObject("Content");
  m.LoadMoreGameItem(content.transform());
  // Makes sure that a download is really under way; without it the rest of the test would pass for
  // nothing.
  ASSERT_EQ(w.http->pending(), 1u);
  content.Destroy();
  w.Step();
  // Whatever the server still sends reaches nobody: the tile's download was cancelled with it.
  engine::LogCapture log;
  ASSERT_TRUE(w.Settle(2));
  w.Step(3);
  EXPECT_TRUE(m.MoregameLoaded.empty());
  EXPECT_EQ(log.CountErrors(), 0);
}
