// The two event buses: subscribe, emit with and without payloads, data groups, owner-bound
// subscriptions, and clearing.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/events/EventBus.h"
#include "engine/events/EventChannel.h"

using namespace engine;

// Pins down how EventBus and EventChannel deliver to their listeners. The callbacks write to
// locals captured by reference, and the checks right after Emit or Post rely on delivery finishing
// inside that call. A World appears only where a subscription is tied to the life of a game
// object.
TEST(EventBusTest, SubscribersGetPayloadsInOrderAndCanLeave) {
  EventBus bus;
  std::vector<std::string> got;
  auto a = bus.Subscribe("LoadLevel", [&](const std::any& p) {
    got.push_back("a" + (p.has_value() ? std::to_string(std::any_cast<int>(p)) : std::string("-")));
  });
  bus.Subscribe("LoadLevel", [&](const std::any&) { got.push_back("b"); });
  bus.Subscribe("EndGame", [&](const std::any&) { got.push_back("end"); });
  bus.Emit("LoadLevel");
  bus.Emit("LoadLevel", 3);
  bus.Unsubscribe(a);
  bus.Emit("LoadLevel");
  // The first Emit has no payload and gives "a-", the second gives "a3", and after Unsubscribe
  // only b answers. "end" is absent because EndGame is never emitted.
  EXPECT_EQ(got, (std::vector<std::string>{"a-", "b", "a3", "b", "b"}));
}

TEST(EventBusTest, SubscriptionEndsWithItsOwnerAndSelfRemovalIsSafe) {
  World world;
  EventBus bus;
  int calls = 0;
  auto& go = world.CreateGameObject("listener");
  bus.Subscribe(
      "Room", [&](const std::any&) { ++calls; }, go.LifetimeToken());
  uint64_t self = 0;
  // The callback captures self by reference: the id exists only once Subscribe returns, and it is
  // read later, during Emit.
  self = bus.Subscribe("Room", [&](const std::any&) {
    ++calls;
    bus.Unsubscribe(self);
  });
  bus.Emit("Room");
  EXPECT_EQ(calls, 2);
  go.Destroy();
  // Destroy takes effect at the end of a frame, so the owner is gone only after this step.
  world.StepHeadless();
  bus.Emit("Room");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(bus.SubscriberCount("Room"), 0u);
}

TEST(EventBusTest, DataGroupsStayAttachedToTheirName) {
  EventBus bus;
  bus.SetDataGroup("KeyCollected", {1.5f, -2.0f});
  float x = 0, y = 0;
  bus.Subscribe("KeyCollected", [&](const std::any&) {
    auto& g = bus.GetDataGroup("KeyCollected");
    x = GroupValue<float>(g, 0);
    y = GroupValue<float>(g, 1);
  });
  bus.Emit("KeyCollected");
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(y, -2.0f);
  EXPECT_EQ(GroupValue<std::string>(bus.GetDataGroup("KeyCollected"), 0, "none"), "none")
      << "a mismatched type gives the default";
  EXPECT_TRUE(bus.GetDataGroup("Unknown").empty());
}

enum class TestId { ActiveRoom = 0, UpdateData = 2, UpdateCoin = 10 };

TEST(EventChannelTest, PostsReachListenersOfTheirIdUntilClearAll) {
  EventChannel<TestId> ch;
  int data = 0, coins = 0;
  ch.Register(TestId::UpdateData, [&](const std::any&) { ++data; });
  ch.Register(TestId::UpdateCoin, [&](const std::any& p) { coins += std::any_cast<int>(p); });
  ch.Post(TestId::UpdateData);
  ch.Post(TestId::UpdateCoin, 50);
  // Nobody listens for ActiveRoom, so this post must leave both counters alone.
  ch.Post(TestId::ActiveRoom, 1);
  EXPECT_EQ(data, 1);
  EXPECT_EQ(coins, 50);
  ch.ClearAll();
  ch.Post(TestId::UpdateData);
  EXPECT_EQ(data, 1);
  EXPECT_EQ(ch.ListenerCount(TestId::UpdateCoin), 0u);
}
