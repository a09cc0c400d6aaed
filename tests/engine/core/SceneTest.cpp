// Scenes: loading by index and name at the end of the frame, persistent objects, the
// persistent root that refuses a twin, asynchronous loads and bad scene files.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/PersistentRoot.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

struct SceneFixture : ::testing::Test {
  testing_support::TempDir dir;
  std::unique_ptr<World> world;
  SceneFixture() {
    dir.Write("scenes/0_Start.json", R"({"children": [
        {"name": "Shell", "components": [{"type": "PersistentRoot"}],
         "children": [{"name": "Audio"}]},
        {"name": "Splash"}]})");
    dir.Write("scenes/3_PullThePin.json",
              R"({"children": [{"name": "Level"}, {"name": "Camera"}]})");
    dir.Write("scenes/4_Map.json",
              R"({"children": [{"name": "Map", "components": [{"type": "Nope"}]}]})");
    world = std::make_unique<World>(WorldOptions{dir.path()});
    coretest::RegisterTestComponents(world->registry());
  }
  // A new world over the folder, so scenes written by a test are found.
  void Reopen() {
    world = std::make_unique<World>(WorldOptions{dir.path()});
    coretest::RegisterTestComponents(world->registry());
  }
  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (auto& go : world->objects())
      if (!go->transform().parent()) names.push_back(go->name());
    return names;
  }
};

}  // namespace

TEST_F(SceneFixture, ScenesAreFoundByIndexAndName) {
  EXPECT_EQ(world->scenes().sceneCount(), 3);
  EXPECT_EQ(world->scenes().IndexOf("PullThePin"), 3);
  EXPECT_EQ(world->scenes().NameOf(0), "Start");
  EXPECT_EQ(world->scenes().IndexOf("Nowhere"), -1);
}

TEST_F(SceneFixture, PersistentRootSurvivesLoadsAndATwinDestroysItself) {
  ASSERT_TRUE(world->scenes().LoadSceneNow(0));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shell", "Splash"}));
  Ref<GameObject> shell(world->Find("Shell"));
  world->scenes().LoadScene(3);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 0) << "the load waits for the end of the frame";
  world->StepHeadless();
  EXPECT_EQ(world->scenes().activeSceneIndex(), 3);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shell", "Level", "Camera"}));
  EXPECT_TRUE(shell);
  EXPECT_NE(world->Find("Shell/Audio"), nullptr) << "children follow their persistent root";
  // The start-up scene again: its new Shell sees the old one and goes.
  world->scenes().LoadScene("Start");
  world->StepHeadless();
  world->StepHeadless();
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shell", "Splash"}));
  EXPECT_EQ(world->Find("Shell"), shell.Get()) << "the first Shell is the one kept";
}

TEST_F(SceneFixture, ABadSceneKeepsTheCurrentOne) {
  LogCapture logs;
  ASSERT_TRUE(world->scenes().LoadSceneNow(3));
  auto r = world->scenes().LoadSceneNow(4);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, LoadErrorKind::UnknownComponent);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 3);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Level", "Camera"}));
  world->scenes().LoadScene(9);
  world->StepHeadless();
  EXPECT_EQ(logs.CountErrors(), 1);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 3);
}

TEST_F(SceneFixture, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  ASSERT_TRUE(world->scenes().LoadSceneNow(0));
  auto op = world->scenes().LoadSceneAsync(3);
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) world->StepHeadless();
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 0);
  op->allowSceneActivation = true;
  world->StepHeadless();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world->scenes().activeSceneIndex(), 3);
}

TEST_F(SceneFixture, SceneChangeRunsDestroyCallbacksOfTheOldScene) {
  std::vector<std::string> journal;
  ASSERT_TRUE(world->scenes().LoadSceneNow(3));
  auto r = std::make_unique<coretest::Recorder>();
  r->label = "level";
  r->journal = &journal;
  world->Find("Level")->AttachComponent(std::move(r));
  world->scenes().LoadScene(0);
  world->StepHeadless();
  EXPECT_EQ(journal.back(), "level:OnDestroy");
}

namespace {
// Counts the physics steps of each frame (a frame ends at Render).
class StepCounter : public Subsystem {
 public:
  void PhysicsStep(World&, float) override { ++current; }
  void Render(World&) override { perFrame.push_back(std::exchange(current, 0)); }
  int current = 0;
  std::vector<int> perFrame;
};

std::vector<int> StepsOverFrames(World& world, StepCounter& counter, int frames) {
  counter.perFrame.clear();
  for (int i = 0; i < frames; ++i) world.StepHeadless();
  return counter.perFrame;
}
}  // namespace

// A level's physics must not depend on the session before it: a level that wins from a fresh
// start has to win deep in a campaign too.
TEST_F(SceneFixture, AScenesPhysicsStepsAreTheSameOnAFreshStartAndAfterAnotherScene) {
  auto& freshCounter = world->AddSystem<StepCounter>();
  ASSERT_TRUE(world->scenes().LoadSceneNow(3));
  const std::vector<int> fresh = StepsOverFrames(*world, freshCounter, 12);
  ASSERT_NE(fresh, std::vector<int>(12, 1)) << "frames and steps differ in length, so phase shows";

  // Frames of the scene before leave different remainders towards the next step; a slow frame
  // (more than the step limit) leaves one too.
  struct Before {
    int frames;
    double slowFrameSeconds;
  };
  for (Before before : {Before{1, 0}, Before{2, 0}, Before{5, 0}, Before{7, 0}, Before{3, 0.5}}) {
    Reopen();
    auto& counter = world->AddSystem<StepCounter>();
    ASSERT_TRUE(world->scenes().LoadSceneNow(0));
    for (int i = 0; i < before.frames; ++i) world->StepHeadless();
    if (before.slowFrameSeconds > 0) world->Step(before.slowFrameSeconds);
    world->scenes().LoadScene(3);
    world->StepHeadless();  // the load happens at the end of this frame
    EXPECT_EQ(StepsOverFrames(*world, counter, 12), fresh)
        << "after " << before.frames << " frames of the start scene";
  }
}

// A scene's references are paths from the scene, so one root object may point into another.
TEST_F(SceneFixture, ReferencesMayCrossFromOneRootObjectToAnother) {
  dir.Write("scenes/5_Racing.json", R"({"children": [
      {"name": "Manager", "components": [{"type": "Everything", "target": "Ui/Panel/Button",
                                          "others": ["Manager", "Ui"]}]},
      {"name": "Ui", "children": [{"name": "Panel", "children": [{"name": "Button"}]}]}]})");
  Reopen();
  ASSERT_TRUE(world->scenes().LoadSceneNow(5));
  auto all = world->FindObjectsOfType<coretest::Everything>();
  ASSERT_EQ(all.size(), 1u);
  auto* e = all[0];
  ASSERT_TRUE(e->target);
  EXPECT_EQ(e->target->name(), "Button");
  ASSERT_EQ(e->others.size(), 2u);
  EXPECT_EQ(e->others[0].Get(), &e->gameObject());
  EXPECT_EQ(e->others[1]->name(), "Ui");
}

TEST_F(SceneFixture, AReferenceToNoObjectOfTheSceneIsALoadError) {
  dir.Write("scenes/5_Racing.json", R"({"children": [
      {"name": "Manager", "components": [{"type": "Everything", "target": "Panel/Button"}]},
      {"name": "Ui", "children": [{"name": "Panel", "children": [{"name": "Button"}]}]}]})");
  Reopen();
  LogCapture log;
  auto r = world->scenes().LoadSceneNow(5);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, LoadErrorKind::UnresolvedReference);
  EXPECT_NE(r.error().Describe().find("Panel/Button"), std::string::npos);
}
