// In-level coins, keys and diamonds: their ids, what each pays, touching them (directly, as a
// trigger on the collecting layer, or as a collision), and the magnet that draws them in.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/SettingsArrays.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "shell/EventVariables.h"
#include "shell/GameManager.h"
#include "shell/PlatformAccess.h"
#include "shell/UserConfig.h"
#include "support/TestSupport.h"
#include "ui/ItemCollected.h"
#include "ui/Magnet.h"
#include "ui/UiComponents.h"

using namespace game;
using engine::Vec2;

namespace {

// A world with physics, the event bus, the shell and a progress store on a real database.
struct ItemWorld {
  // Declared first so it is destroyed last: the world, the settings store and the database go
  // before the folder that holds the database file. Being new for each ItemWorld, it also gives
  // every test an empty store, so coins and collected ids start from nothing.
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteDatabase> db;
  std::unique_ptr<engine::SettingsStore> settings;
  std::unique_ptr<engine::World> world;
  std::vector<std::string> events;
  int pickupLayer = 0;

  explicit ItemWorld(std::filesystem::path dataRoot = {}) {
    std::string error;
    db = engine::SqliteDatabase::Open(dir.path() / "settings.db", &error);
    settings = std::make_unique<engine::SettingsStore>(*db);
    world = std::make_unique<engine::World>(engine::WorldOptions{dataRoot});
    engine::RegisterPhysicsComponents(world->registry());
    RegisterUiComponents(world->registry());
    world->AddSystem<game::PlatformLinks>().settings = settings.get();
    world->AddSystem<engine::PhysicsWorld>(*world).SetGravity({0, 0});
    auto& bus = world->AddSystem<engine::EventBus>();
    // Only keys and diamonds are recorded. A coin adds nothing to `events`, so the list a test
    // compares shows just these two kinds, in the order they were collected.
    for (const char* e : {EventVariables::KeyCollected, EventVariables::DiamondCollected})
      bus.Subscribe(e, [this, e](const std::any&) { events.push_back(e); });
    world->CreateGameObject("GameManager").AddComponent<GameManager>();
    // The level number that a key takes as its id, which is why the tests expect 7 for keys.
    UserConfig::Instance().LevelPlay.Set(7);
    pickupLayer = world->layers().NameToLayer("Pickup");
  }

  // Makes a kinematic trigger on the pickup layer, the same layer name the magnet is given. A low
  // speed keeps an item in flight long enough for a test to look at it before it arrives.
  ItemCollected& Item(const std::string& name, eTypeItem type, int id, Vec2 at, float speed = 20) {
    auto& go = world->CreateGameObject(name);
    go.transform().SetPosition(at);
    go.SetLayer(pickupLayer);
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    go.AddComponent<engine::CircleCollider2D>().SetTrigger(true);
    auto built = std::make_unique<ItemCollected>();  // fields first: Awake reads kind and id
    built->typeItem = type;
    built->ID = id;
    built->speed = speed;
    return static_cast<ItemCollected&>(go.AttachComponent(std::move(built)));
  }
  // The layer decides how a touch works: on kCollectorLayer the item is drawn towards the player,
  // on the other layer used here, 6, it is collected at once. The tag is what tells the player
  // from any other object, such as the rock in the test below.
  engine::GameObject& Player(Vec2 at, int layer, bool trigger) {
    auto& go = world->CreateGameObject("Hero");
    go.SetTag("Player");
    go.SetLayer(layer);
    go.transform().SetPosition(at);
    go.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    auto& c = go.AddComponent<engine::CircleCollider2D>();
    c.radius = 0.4f;
    c.Refresh();
    c.SetTrigger(trigger);
    return go;
  }
  Magnet& MagnetAt(Vec2 at) {
    auto& go = world->CreateGameObject("Magnet");
    go.transform().SetPosition(at);
    auto& m = go.AddComponent<Magnet>();
    m.layerItem = {"Pickup"};
    return m;
  }
  void Run(double seconds) { world->RunFor(seconds); }
  // Reads the saved ids back from the settings store rather than from the items, so it still works
  // once they are destroyed. The ids come in the order of collection.
  std::vector<int> Collected() const {
    return engine::SettingsArrays::GetIntArray(*settings, "ItemCollected");
  }
  bool Exists(const std::string& name) const { return world->Find(name) != nullptr; }
};

}  // namespace

TEST(CollectiblesTest, IdsAreMadeUniqueByKind) {
  ItemWorld w;
  // The kind moves the id into its own range: coin 4 becomes 2000 + 4 and diamond 4 becomes 1000 +
  // 4, so the two can't be confused in the saved list. The 4 given to the key is replaced by the
  // level, 7.
  EXPECT_EQ(w.Item("c", eTypeItem::Coin, 4, {0, 0}).ID, 2004);
  EXPECT_EQ(w.Item("d", eTypeItem::Diamond, 4, {0, 0}).ID, 1004);
  EXPECT_EQ(w.Item("k", eTypeItem::Key, 4, {0, 0}).ID, 7) << "a key is the level number";
}

TEST(CollectiblesTest, EachKindPaysAndIsRemembered) {
  ItemWorld w;
  auto& gm = *GameManager::Instance();
  auto& user = UserConfig::Instance();
  w.Item("coin", eTypeItem::Coin, 1, {0, 0}).Collect();
  w.Item("key", eTypeItem::Key, 1, {2.5f, -1}).Collect();
  w.Item("diamond", eTypeItem::Diamond, 1, {0, 0}).Collect();
  // A collected item is still in the world until frames have run, so the checks that it is gone
  // come after this.
  w.Run(0.05);
  // The same 10 coins must show in three places: the user's total, the stored value and the
  // level's own count in GameManager.
  EXPECT_EQ(user.Coin(), 10);
  EXPECT_EQ(w.settings->GetInt("Coin"), 10);
  EXPECT_EQ(gm.coinCollect, 10);
  EXPECT_EQ(w.settings->GetInt("Key"), 1);
  EXPECT_EQ(w.settings->GetInt("Diamond"), 1);
  EXPECT_EQ(gm.diamondCollected, 1);
  EXPECT_EQ(w.events, (std::vector<std::string>{"KeyCollected", "DiamondCollected"}));
  // The key's event carries the place where it was picked up, x in slot 0 and y in slot 1,
  // matching the item made at (2.5, -1).
  auto& group = w.world->Get<engine::EventBus>()->GetDataGroup(EventVariables::KeyCollected);
  EXPECT_FLOAT_EQ(engine::GroupValue<float>(group, 0), 2.5f);
  EXPECT_FLOAT_EQ(engine::GroupValue<float>(group, 1), -1.0f);
  EXPECT_EQ(w.Collected(), (std::vector<int>{2001, 7, 1001}));
  EXPECT_FALSE(w.Exists("coin"));
  EXPECT_FALSE(w.Exists("key"));
}

TEST(CollectiblesTest, TouchingOffTheCollectingLayerCollectsOnceAtOnce) {
  ItemWorld w;
  auto& coin = w.Item("coin", eTypeItem::Coin, 1, {0, 0});
  // Five units away, so physics makes no contact of its own and the two calls below are the only
  // touches.
  auto& hero = w.Player({5, 0}, /*layer*/ 6, true);
  w.Run(0.05);
  auto* heroCollider = hero.GetComponent<engine::Collider2D>();
  coin.OnTriggerEnter2D(*heroCollider);
  coin.OnTriggerEnter2D(*heroCollider);  // a second contact in the same frame
  EXPECT_EQ(UserConfig::Instance().Coin(), 10) << "collected once";
  // A second collection would also show here as a repeated 2001.
  EXPECT_EQ(w.Collected(), std::vector<int>{2001});

  // Something that is not the player leaves an item alone.
  auto& rock = w.world->CreateGameObject("Rock");
  rock.AddComponent<engine::CircleCollider2D>();
  auto& coin2 = w.Item("coin2", eTypeItem::Coin, 3, {20, 0});
  w.Run(0.05);
  coin2.OnTriggerEnter2D(*rock.GetComponent<engine::Collider2D>());
  // isActivation is the flag that marks an item as taken or on its way, so it must stay false when
  // the toucher has no Player tag.
  EXPECT_FALSE(coin2.isActivation);
}

TEST(CollectiblesTest, PlayerOnTheCollectingLayerDrawsItemsIn) {
  ItemWorld w;
  auto& hero = w.Player({0, 0}, ItemCollected::kCollectorLayer, true);
  // The hero overlaps the coin's trigger: real contacts, delivered after the physics step.
  auto& coin = w.Item("coin", eTypeItem::Coin, 1, {0.6f, 0}, 2);
  // Short enough that the slow coin is still flying, so its flag, target and disabled collider can
  // be checked before it is destroyed.
  w.Run(0.1);
  EXPECT_TRUE(coin.isActivation);
  EXPECT_EQ(coin.target.Get(), &hero.transform());
  EXPECT_FALSE(coin.GetComponent<engine::Collider2D>()->enabled()) << "out of the simulation";
  w.Run(1);
  EXPECT_FALSE(w.Exists("coin"));
  EXPECT_EQ(UserConfig::Instance().Coin(), 10);

  // A collision contact moves the item over in a tween and collects it at the end.
  auto& diamond = w.Item("diamond", eTypeItem::Diamond, 1, {4, 0});
  // Built by hand with only the collider set, which is enough for the item to find the player.
  engine::Collision2D hit;
  hit.collider = hero.GetComponent<engine::Collider2D>();
  diamond.OnCollisionEnter2D(hit);
  // The contact only starts the tween; collecting here would mean the diamond skipped its flight.
  EXPECT_TRUE(w.Exists("diamond"));
  // The tween's length grows with distance. The diamond is at x = 4 and the hero at 0, so it takes
  // 4 times the seconds per unit, and 0.1 s is left over for the last frames.
  w.Run(4 * ItemCollected::kTweenSecondsPerUnit + 0.1);
  EXPECT_FALSE(w.Exists("diamond"));
  EXPECT_EQ(UserConfig::Instance().Diamond(), 1);
}

TEST(CollectiblesTest, MagnetPullsItemsInRangeOnly) {
  ItemWorld w;
  auto& magnet = w.MagnetAt({0, 0});
  // At 6 and 14 units the two coins lie on either side of the magnet's radius of 10.
  auto& near = w.Item("near", eTypeItem::Coin, 1, {6, 0});
  auto& far = w.Item("far", eTypeItem::Coin, 2, {14, 0});
  w.Run(0.1);
  EXPECT_TRUE(near.isActivation);
  EXPECT_EQ(near.target.Get(), &magnet.transform());
  EXPECT_FALSE(far.isActivation) << "outside the radius of 10";
  Vec2 start = near.transform().position();
  w.Run(0.1);
  EXPECT_LT(near.transform().position().x, start.x) << "flying towards the magnet";
  w.Run(1);
  EXPECT_FALSE(w.Exists("near"));
  EXPECT_TRUE(w.Exists("far"));
  // Compared exactly, since an item out of range must not move at all, not even slightly.
  EXPECT_EQ(far.transform().position().x, 14);
  EXPECT_EQ(w.Collected(), std::vector<int>{2001});
  EXPECT_EQ(GameManager::Instance()->coinCollect, 10);
}

TEST(CollectiblesTest, ItemDrawnByTheMagnetIgnoresLaterContacts) {
  ItemWorld w;
  w.MagnetAt({0, 0});
  // Starts 8 units out at a low speed, so it is still on its way when the contact is made by hand.
  auto& coin = w.Item("coin", eTypeItem::Coin, 1, {8, 0}, 4);
  auto& hero = w.Player({30, 0}, 6, true);
  w.Run(0.1);
  ASSERT_TRUE(coin.isActivation);
  // This same call pays at once for an item at rest. Here the magnet has already activated the
  // item, so the contact must do nothing, or the coin could pay twice: now and on arrival.
  coin.OnTriggerEnter2D(*hero.GetComponent<engine::Collider2D>());
  EXPECT_EQ(UserConfig::Instance().Coin(), 0) << "not collected by the contact";
  w.Run(3);
  EXPECT_FALSE(w.Exists("coin")) << "collected on arrival";
  EXPECT_EQ(UserConfig::Instance().Coin(), 10);
}

TEST(CollectiblesTest, PooledItemsGoBackToThePoolAndLeaveTheirEffect) {
  // Declared before the world so that the files outlive everything that loads from them.
  testing_support::TempDir data;
  data.Write(
      "project/layers.json",
      R"({"layers": ["Default", "", "", "", "", "", "", "", "", "", "", "", "", "", "Pickup"]})");
  data.Write("Effects/CoinGet.json", R"({"name": "CoinGet"})");
  // The id is 5 in the file, so the spawned coin must report 2005: the shift by kind also applies
  // to items built from data.
  data.Write("Items/Coin.json", R"({"name": "Coin", "layer": "Pickup", "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "CircleCollider2D", "isTrigger": true},
      {"type": "ItemCollected", "ID": 5, "eTypeItem": "Coin", "vfx_CoinGet": "Effects/CoinGet"}]})");
  ItemWorld w(data.path());
  auto* coin = engine::ObjectPoolExtensions::Spawn(*w.world, "Items/Coin", Vec2{3, 1});
  ASSERT_TRUE(coin);
  auto* item = coin->GetComponent<ItemCollected>();
  EXPECT_EQ(item->ID, 2005);
  item->Collect();
  w.Run(0.05);
  EXPECT_FALSE(coin->activeSelf()) << "hidden in its pool, not destroyed";
  // The one coin taken from the pool is back in it, counted under the path it was spawned from.
  EXPECT_EQ(engine::ObjectPoolExtensions::PoolOf(*w.world).freeCount("Items/Coin"), 1);
  auto* effect = w.world->Find("CoinGet");
  ASSERT_TRUE(effect) << "the pickup effect was spawned";
  // The effect appears where the coin was, not at the origin.
  EXPECT_EQ(effect->transform().position(), (Vec2{3, 1}));
  // With one free coin in the pool, this spawn must return that same object instead of building
  // another.
  auto* again = engine::ObjectPoolExtensions::Spawn(*w.world, "Items/Coin", Vec2{0, 0});
  EXPECT_EQ(again, coin) << "reused";
  EXPECT_FALSE(item->isActivation) << "starts fresh";
  // A reused coin must be able to be touched again, so its collider has to be on as well as its
  // flag cleared.
  EXPECT_TRUE(item->GetComponent<engine::Collider2D>()->enabled());
  // Still 10: going back to the pool and being spawned again pays nothing.
  EXPECT_EQ(UserConfig::Instance().Coin(), 10);
}
