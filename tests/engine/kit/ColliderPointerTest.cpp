// Presses on level objects through real input and physics: down, drag frames and the release
// reach the object pressed, wherever the pointer goes; presses over the UI, on empty space or
// on objects without handlers reach nothing; a handler on a parent hears its children's
// colliders.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kit/ColliderPointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Writes what it hears as "down@x,y", "drag@x,y", "up-over" / "up-away".
struct Recorder : Component, ColliderPointerHandler {
  std::vector<std::string>* log = nullptr;
  static std::string At(Vec2 p) {
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
  }
  void OnColliderPointerDown(const ColliderPointerEvent& e) override {
    log->push_back(gameObject().name() + " down@" + At(e.world));
  }
  void OnColliderPointerDrag(const ColliderPointerEvent& e) override {
    log->push_back(gameObject().name() + " drag@" + At(e.world) + " from " + At(e.pressWorld));
  }
  void OnColliderPointerUp(const ColliderPointerEvent& e) override {
    log->push_back(gameObject().name() + (e.overPressed ? " up-over" : " up-away"));
  }
};

struct ColliderPointerFixture : ::testing::Test {
  World world;
  Input& input = world.AddSystem<Input>();
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>(world);
  ColliderPointer& pointer = ColliderPointer::Of(world);
  std::vector<std::string> log;
  bool overUi = false;

  // Without a renderer, screen points are world points.
  GameObject& Crate(const char* name, Vec2 at, bool handler = true) {
    auto& go = world.CreateGameObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider2D>().SetSize({2, 2});
    if (handler) go.AddComponent<Recorder>().log = &log;
    return go;
  }
  void SetUp() override {
    input.SetPointerOverUIHook([this](Vec2 p) { return overUi && p.y > 50; });
  }
  void Frame() { world.StepHeadless(); }
  void Tap(Vec2 at) {
    input.QueuePointerDown(0, at);
    Frame();
    input.QueuePointerUp(0, at);
    Frame();
  }
};

}  // namespace

TEST_F(ColliderPointerFixture, PressDragAndReleaseReachThePressedObject) {
  Crate("Bar", {10, 10});
  Crate("Other", {20, 10});
  Frame();
  input.QueuePointerDown(0, {10, 10});
  Frame();
  input.QueuePointerMove(0, {15, 12});
  Frame();
  input.QueuePointerMove(0, {20, 10});  // over the other crate: the press stays with the bar
  Frame();
  input.QueuePointerUp(0, {20, 10});
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Bar down@10,10", "Bar drag@15,12 from 10,10",
                                           "Bar drag@20,10 from 10,10", "Bar up-away"}));
  EXPECT_EQ(pointer.pressed(), nullptr);
}

TEST_F(ColliderPointerFixture, ATapReleasesOverTheObjectAndHeldFramesAreDrags) {
  Crate("Item", {10, 10});
  Frame();
  input.QueuePointerDown(0, {10, 10});
  Frame();
  Frame();  // held without moving: still a drag frame
  input.QueuePointerUp(0, {10.5f, 10});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Item down@10,10", "Item drag@10,10 from 10,10",
                                           "Item up-over"}));
}

TEST_F(ColliderPointerFixture, PressesThatReachNothing) {
  struct Case {
    const char* what;
    Vec2 at;
    bool overUi;
  };
  Crate("Low", {10, 10});
  Crate("High", {10, 60});
  Crate("Plain", {30, 10}, /*handler=*/false);
  Frame();
  for (const Case& c :
       {Case{"empty space", {0, 30}, false}, Case{"a collider without handlers", {30, 10}, false},
        Case{"an object under the menu", {10, 60}, true}}) {
    SCOPED_TRACE(c.what);
    log.clear();
    overUi = c.overUi;
    Tap(c.at);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(pointer.pressed(), nullptr);
  }
  overUi = true;
  Tap({10, 10});  // the menu covers only the top of the screen
  EXPECT_EQ(log, (std::vector<std::string>{"Low down@10,10", "Low up-over"}));
}

TEST_F(ColliderPointerFixture, AParentHearsItsChildsColliderAndInactiveObjectsAreSkipped) {
  auto& plank = Crate("Plank", {10, 10}, /*handler=*/false);
  plank.AddComponent<Recorder>().log = &log;
  auto& handle = world.CreateGameObject("Handle", &plank.transform());
  handle.transform().SetLocalPosition({4, 0});
  handle.AddComponent<BoxCollider2D>().SetSize({1, 1});
  auto& hidden = Crate("Hidden", {30, 10});
  Frame();
  Tap({14, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"Plank down@14,10", "Plank up-over"}));
  EXPECT_EQ(pointer.HandlerObjectAt(world, {14, 10}), &plank);
  hidden.GetComponent<Recorder>()->SetEnabled(false);
  log.clear();
  Tap({30, 10});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(pointer.HandlerObjectAt(world, {30, 10}), nullptr);
}

TEST_F(ColliderPointerFixture, AnObjectDestroyedWhileHeldIsForgotten) {
  auto& item = Crate("Item", {10, 10});
  Frame();
  input.QueuePointerDown(0, {10, 10});
  Frame();
  item.Destroy();
  Frame();
  input.QueuePointerUp(0, {10, 10});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Item down@10,10"}));
  EXPECT_EQ(pointer.pressed(), nullptr);
  Crate("Next", {10, 10});
  Frame();
  Tap({10, 10});  // the next press works as usual
  EXPECT_EQ(log.back(), "Next up-over");
}
