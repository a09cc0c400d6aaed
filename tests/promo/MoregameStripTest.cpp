// The icon strip: a tile per usable game, icons downloaded once and cached by package, the
// built-in tile where there is no icon, and where a tile leads.
#include <gtest/gtest.h>

#include "PromoWorld.h"
#include "engine/canvas/RectTransform.h"
#include "promo/MoregameItem.h"
#include "promo/MoregameManager.h"
#include "promo/MoregameStrip.h"

using game::promo::MoregameItem;
using game::promo::MoregameManager;

namespace {

// Fills a canvas object with game tiles through MoregameManager and checks their size, icon state,
// cache use and what a press opens. A test takes the manager from its PromoWorld, applies a game
// list with Answer and only then calls Fill, which has the manager build the tiles and gathers
// them into a Strip. Downloads finish during Settle, so results are read after it. The last test
// loads the shipped strip template instead, which fills itself as frames step. A Strip holds bare
// pointers into the world and must not outlive it.
struct Strip {
  engine::GameObject* content;
  std::vector<MoregameItem*> items;
};

// Each call makes its own canvas and content, so a second Fill builds a second set of tiles while
// the manager and its icon cache carry over. The content needs its RectTransform because the
// strip's size is read from there. Children without a MoregameItem are left out.
Strip Fill(PromoWorld& w, MoregameManager& m) {
  auto& canvas = w.world->CreateGameObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& content = w.world->CreateGameObject("Content", &canvas.transform());
  content.AddComponent<engine::RectTransform>();
  m.LoadMoreGameItem(content.transform());
  Strip s{&content, {}};
  for (auto* child : content.transform().children())
    if (auto* item = child->gameObject().GetComponent<MoregameItem>()) s.items.push_back(item);
  return s;
}

// Looks a tile up by game name so that the checks do not depend on child order. The result is null
// when no tile matches, and callers use it directly, so the name must be in the list that was
// applied.
MoregameItem* ByName(const Strip& s, const std::string& name) {
  for (auto* item : s.items)
    if (item->infor.GameName == name) return item;
  return nullptr;
}

}  // namespace

TEST(MoregameStripTest, ATilePerGameWithIconsDownloadedOnceAndTheBuiltInTileElsewhere) {
  PromoWorld w;
  auto& m = w.Manager();
  // Two games have pictures the local server holds, one has no icon address, and one points at a
  // path the server does not serve, so its download fails.
  w.Answer(List(
      {Entry("Sky Hopper", "com.tumbletown.skyhopper", {{"IconLink", w.Url("/SkyHopperIcon.png")}}),
       Entry("Bakery Blitz", "com.tumbletown.bakeryblitz",
             {{"IconLink", w.Url("/BakeryBlitzIcon.png")}}),
       Entry("Marble Maze", "com.tumbletown.marblemaze"),  // no icon
       Entry("Harbor Hero", "com.tumbletown.harborhero",
             {{"IconLink", w.Url("/no-such-icon.png")}})}));
  Strip strip = Fill(w, m);
  ASSERT_EQ(strip.items.size(), 4u);
  auto* rect = strip.content->GetComponent<engine::RectTransform>();
  // The width is 135 for each tile, 540 for these four.
  EXPECT_EQ(rect->sizeDelta.x, 4 * 135.0f);
  EXPECT_EQ(rect->sizeDelta.y, 150.0f);
  EXPECT_EQ(m.usedMoregames.size(), 4u);

  MoregameItem* sky = ByName(strip, "Sky Hopper");
  MoregameItem* maze = ByName(strip, "Marble Maze");
  MoregameItem* harbor = ByName(strip, "Harbor Hero");
  // No frame has been stepped since Fill, so the download is still open here and the loading state
  // can be seen.
  EXPECT_TRUE(sky->loading());
  EXPECT_TRUE(sky->shimmer->gameObject().activeSelf()) << "loading shows the shimmer";
  EXPECT_FALSE(maze->loading()) << "no icon address: nothing to load";
  ASSERT_TRUE(w.Settle());

  EXPECT_TRUE(sky->showsIcon());
  EXPECT_FALSE(sky->loading());
  EXPECT_FALSE(sky->initial->gameObject().activeSelf());
  EXPECT_EQ(sky->nameText->text, "Sky Hopper");
  for (MoregameItem* plain : {maze, harbor}) {
    EXPECT_FALSE(plain->showsIcon()) << plain->infor.GameName;
    EXPECT_FALSE(plain->loading()) << "a failed download clears the loading mark";
    EXPECT_TRUE(plain->initial->gameObject().activeSelf()) << plain->infor.GameName;
    EXPECT_FALSE(plain->shimmer->gameObject().activeSelf()) << plain->infor.GameName;
  }
  EXPECT_EQ(maze->initial->text, "M");
  // Only the two successful downloads are cached; the failed one leaves no entry.
  EXPECT_EQ(m.MoregameLoaded.size(), 2u);

  // A second strip takes the icons from the cache.
  Strip again = Fill(w, m);
  ASSERT_TRUE(w.Settle());
  EXPECT_TRUE(ByName(again, "Sky Hopper")->showsIcon());
  // Two strips were filled by now, and the count is still one request for each picture.
  EXPECT_EQ(w.server.Hits("/SkyHopperIcon.png"), 1);
  EXPECT_EQ(w.server.Hits("/BakeryBlitzIcon.png"), 1);

  // A tile opens its store page and sends no event.
  maze->button->Press();
  EXPECT_EQ(w.Opened(), std::vector<std::string>{PromoWorld::Store("com.tumbletown.marblemaze")});
  EXPECT_EQ(w.Count("Moregame_Click"), 0);
}

// With 3 tiles the width is 3 × 135 = 405, while the height stays at 150. No entry has an icon
// link, so there is nothing to wait for.
TEST(MoregameStripTest, ThreeGamesMakeContentOf405By150) {
  PromoWorld w;
  auto& m = w.Manager();
  w.Answer(List({Entry("A", "com.a"), Entry("B", "com.b"), Entry("C", "com.c")}));
  Strip strip = Fill(w, m);
  auto* rect = strip.content->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->sizeDelta.x, 405.0f);
  EXPECT_EQ(rect->sizeDelta.y, 150.0f);
}

TEST(MoregameStripTest, AnIconDroppedFromTheFullCacheIsFreedAndItsTileShowsTheLetter) {
  PromoWorld w;
  auto& m = w.Manager();
  engine::Json games = engine::Json::array();
  // This makes 21 games, com.g0 to com.g20, one more than the manager keeps.
  for (int i = 0; i < 21; ++i)
    games.push_back(Entry("Game " + std::to_string(i), "com.g" + std::to_string(i)));
  w.Answer({{"Moregames", games}});
  ASSERT_EQ(m.usableMoregames.size(), 20u) << "at most twenty games are kept";
  auto picture = [] {
    return engine::PixelTexture::Create(nullptr, 1, 1, std::vector<uint8_t>(4, 255), true);
  };
  // Twenty pictures fill the cache exactly: com.g0 is still found below, and the next insertion
  // pushes it out.
  for (int i = 0; i < 20; ++i) m.CacheIcon("com.g" + std::to_string(i), picture());
  Strip strip = Fill(w, m);  // no icon links: nothing downloads
  MoregameItem* tile = strip.items.front();
  // A weak pointer keeps the test from owning the texture. The tile must not own it either, or the
  // expiry check below would fail.
  std::weak_ptr<const engine::PixelTexture> oldest = m.CachedIcon("com.g0");
  tile->SetIcon(oldest.lock());
  EXPECT_TRUE(tile->showsIcon());

  // The entry that was added first goes, although it was looked up a moment ago, so a lookup does
  // not protect an entry from being dropped.
  m.CacheIcon("com.new", picture());
  EXPECT_EQ(m.MoregameLoaded.size(), MoregameManager::kMaxCachedIcons);
  EXPECT_EQ(m.CachedIcon("com.g0"), nullptr);
  EXPECT_TRUE(oldest.expired()) << "the texture is freed with its cache entry";
  // The tile notices that its picture is gone when a frame runs, so a step has to come before the
  // checks.
  w.Step();
  EXPECT_FALSE(tile->showsIcon());
  EXPECT_TRUE(tile->initial->gameObject().activeSelf());
}

TEST(MoregameStripTest, TheSettingsStripHidesWhileThereAreNoGames) {
  PromoWorld w;
  // Called only to create the manager, which has to exist before the list is answered and the
  // strip looks for games.
  w.Manager();
  w.Answer(List({}));
  auto made = w.world->resources().Instantiate("ui/Promo/MoregameStrip");
  ASSERT_TRUE(made) << made.error().Describe();
  auto* strip = made.value()->GetComponent<game::promo::MoregameStrip>();
  w.Step();
  EXPECT_FALSE(strip->root->activeSelf());
  // Nothing touches the strip between the two answers, so it has to keep checking for games while
  // its root is hidden.
  w.Answer(List({Entry("A", "com.a"), Entry("B", "com.b")}));
  w.Step();
  EXPECT_TRUE(strip->root->activeSelf());
  EXPECT_TRUE(strip->filled());
  EXPECT_EQ(strip->content->transform().children().size(), 2u);
}
