// Effect pools, keyed effects and template pools: instances are reused once returned, delayed
// returns wait game time, scene changes return everything, and the shipped effects exist.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/kit/ContentMgr.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "engine/kit/PoolingManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Tests how instances are handed out, returned and reused through three entrances: effects by
// kind, effects by string key and templates by path. The fixture writes small JSON templates into
// a temporary folder and makes it the world's data root, so its tests depend on no real content.
// Delayed returns are driven by running the world's clock to just before and just after the due
// time. The last test leaves the fixture out and builds the effects from a world with default
// options.
struct PoolFixture : ::testing::Test {
  // Must stay declared before the world: members are built in order, and the world's initializer
  // writes its templates into this folder. It also outlives the world on the way down.
  testing_support::TempDir dir;
  World world{[this] {
    dir.Write("Effects/Boom.json", R"({"name": "Boom"})");
    dir.Write("Effects/WaterBoiling.json", R"({"name": "WaterBoiling"})");
    dir.Write("Things/Coin.json", R"({"name": "Coin", "children": [{"name": "Shine"}]})");
    WorldOptions o;
    o.dataRoot = dir.path();
    return o;
  }()};
  void Seconds(double s) { world.RunFor(s); }
};

}  // namespace

TEST_F(PoolFixture, EffectsAreReusedAfterTheyReturn) {
  auto& pools = PoolingManager::Of(world);
  GameObject* a = pools.GetObject(PoolKind::Boom, {1, 2});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->transform().position(), (Vec2{1, 2}));
  EXPECT_TRUE(a->activeSelf());
  pools.DisableObject(*a, 3);
  GameObject* b = pools.GetObject(PoolKind::Boom, {0, 0});
  EXPECT_NE(a, b) << "still out: a second one is made";
  // 2.9 s and then 3.1 s in total bracket the 3 s delay, so a return that comes too early fails as
  // surely as one that never comes.
  Seconds(2.9);
  EXPECT_TRUE(a->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(a->activeSelf()) << "returned after 3 s of game time";
  // Reuse has to reset what the last user left: the instance moves from (1, 2) to (5, 5) and gets
  // a parent it did not have before.
  GameObject* c = pools.GetObject(PoolKind::Boom, {5, 5}, &b->transform());
  EXPECT_EQ(c, a) << "the returned instance is handed out again";
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(c->transform().parent(), &b->transform());
  EXPECT_EQ(c->transform().position(), (Vec2{5, 5}));
  EXPECT_EQ(pools.GetObject(PoolKind::None, {0, 0}), nullptr);
}

TEST_F(PoolFixture, DisableAllReturnsEverythingAndSceneChangesToo) {
  auto& pools = PoolingManager::Of(world);
  GameObject* a = pools.GetObject(PoolKind::Boom, {0, 0});
  GameObject* b = pools.GetObject(PoolKind::Boom, {0, 0});
  pools.DisableAllObject();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // The pool is keyed by template path, without the file extension.
  EXPECT_EQ(pools.pool().freeCount("Effects/Boom"), 2);
  // Destroyed instances (the scene went away) are forgotten, not handed out.
  uint64_t idA = a->InstanceId(), idB = b->InstanceId();
  a->Destroy();
  b->Destroy();
  world.StepHeadless();
  GameObject* c = pools.GetObject(PoolKind::Boom, {0, 0});
  ASSERT_TRUE(c);
  // Ids are compared instead of pointers, because a new object may be allocated at the address of
  // a destroyed one.
  EXPECT_NE(c->InstanceId(), idA);
  EXPECT_NE(c->InstanceId(), idB);
  // Zero shows that the two dead entries left the free list; the new instance is out, so it does
  // not count as free either.
  EXPECT_EQ(pools.pool().freeCount("Effects/Boom"), 0);
}

TEST_F(PoolFixture, AMissingEffectTemplateGivesNothing) {
  // The fixture writes no template for Dirt, so an error is expected here. Echoing is switched off
  // to keep it out of the test output, and back on before the count is checked, since the switch
  // is static and would carry over to other tests.
  Debug::SetEchoToStderr(false);
  LogCapture log;
  EXPECT_EQ(PoolingManager::Of(world).GetObject(PoolKind::Dirt, {0, 0}), nullptr);
  Debug::SetEchoToStderr(true);
  EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(PoolFixture, KeyedEffectsSpawnAndDespawnAfterTheirDelay) {
  auto& content = ContentMgr::Of(world);
  GameObject* e = content.GetItem("WaterBoiling", {3, 1});
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name(), "WaterBoiling");
  content.Despaw(*e, 2);
  Seconds(1.9);
  EXPECT_TRUE(e->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(e->activeSelf());
  // The delayed return put the instance back under its key, so the same pointer comes out again.
  EXPECT_EQ(content.GetItem("WaterBoiling", {0, 0}), e);
  // Keys are names, never paths out of the effects folder.
  EXPECT_EQ(content.GetItem("../Things/Coin", {0, 0}), nullptr);
  EXPECT_EQ(content.GetItem("", {0, 0}), nullptr);
}

TEST_F(PoolFixture, TemplatePoolsReuseRecycledInstances) {
  GameObject* a = ObjectPoolExtensions::Spawn(world, "Things/Coin", nullptr, {1, 1}, 30);
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->transform().rotation(), 30);
  ObjectPoolExtensions::Recycle(*a);
  EXPECT_FALSE(a->activeSelf());
  auto& holder = world.CreateGameObject("Holder");
  holder.transform().SetPosition({4, 4});
  // With no position given, the reused instance lands on its parent at (4, 4), not at the (1, 1)
  // of its first use.
  GameObject* b = ObjectPoolExtensions::Spawn(world, "Things/Coin", &holder.transform());
  EXPECT_EQ(a, b);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->transform().position(), (Vec2{4, 4}));
  // One object was spawned twice with a recycle between, so it counts as live once.
  EXPECT_EQ(ObjectPoolExtensions::PoolOf(world).liveCount(), 1);
  // Recycling an object that no pool made destroys it rather than hiding it for ever.
  auto& stray = world.CreateGameObject("Stray");
  ObjectPoolExtensions::Recycle(stray);
  EXPECT_TRUE(stray.IsDestroying());
}

TEST(ShippedEffects, EveryPooledKindAndKeyedEffectBuildsAndPlays) {
  World world;
  // The render component types are registered before the first template is built, because the loop
  // looks for particle systems on the finished objects.
  RegisterRenderComponents(world.registry());
  auto& pools = PoolingManager::Of(world);
  for (PoolKind k :
       {PoolKind::Boom, PoolKind::ElectricBlast, PoolKind::ElectricLoop, PoolKind::Dirt}) {
    GameObject* go = pools.GetObject(k, {0, 0});
    ASSERT_TRUE(go) << pools.TemplateOf(k);
    // The particle system may sit anywhere in the effect's hierarchy; one is enough. The
    // template's path is printed on failure to tell which kind broke.
    EXPECT_FALSE(go->GetComponentsInChildren<ParticleSystem>().empty()) << pools.TemplateOf(k);
  }
  EXPECT_TRUE(ContentMgr::Of(world).GetItem("WaterBoiling", {0, 0}));
}
