// The frame loop: the order of callbacks within a frame, fixed steps, activation, deferred
// destruction and the object queries game code relies on.
#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::Recorder;

namespace {

// A service that writes its hooks into the same journal as the components.
class HookRecorder : public Subsystem {
 public:
  // The journal is kept by reference, so it must outlive the world that holds this subsystem.
  explicit HookRecorder(std::vector<std::string>& j) : journal(j) {}
  void PollInput(World&) override { journal.push_back("sys:PollInput"); }
  void PhysicsStep(World&, float) override { journal.push_back("sys:PhysicsStep"); }
  void UpdateTweens(World&, float, float) override { journal.push_back("sys:Tweens"); }
  void UpdateAnimators(World&, float, float) override { journal.push_back("sys:Animators"); }
  void Render(World&) override { journal.push_back("sys:Render"); }
  std::vector<std::string>& journal;
};

class RoutineNoter : public Recorder {
 public:
  void Start() override {
    Recorder::Start();
    StartRoutine("tick", Tick());
    // The period of 0.001 s is far shorter than a frame, yet the loop test expects a single Invoke
    // per frame, not one for each period that has passed.
    InvokeRepeating("inv", 0, 0.001f, [this] { Note("Invoke"); });
  }
  // Switches between two kinds of wait so that one routine shows both of its resume points in the
  // frame. The loop has no exit; the routine ends with its component.
  Routine Tick() {
    while (true) {
      co_await Wait::FixedStep();
      Note("FixedRoutine");
      co_await Wait::NextFrame();
      Note("FrameRoutine");
    }
  }
};

struct LoopFixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the world, whose teardown still reports
  World world;
  // Makes an object with a Recorder that reports under the given label. Label and journal are
  // filled in before AttachComponent, because attaching to an active object runs Awake and
  // OnEnable at once and both write to the journal. With AddComponent they could be set only
  // afterwards. The object owns the Recorder, so the returned reference is good only until that
  // object is destroyed.
  Recorder& Make(const std::string& label, Transform* parent = nullptr) {
    auto& go = world.CreateGameObject(label, parent);
    auto r = std::make_unique<Recorder>();
    r->label = label;
    r->journal = &journal;
    return static_cast<Recorder&>(go.AttachComponent(std::move(r)));
  }
};

// Components that override one frame callback each, and one that overrides none.
struct UpdateNoter : Component {
  // May be set after AddComponent, since it is first read in Update, which needs a frame step.
  std::vector<std::string>* journal = nullptr;
  void Update() override { journal->push_back(gameObject().name() + ":Update"); }
};
struct LateNoter : Component {
  std::vector<std::string>* journal = nullptr;
  void LateUpdate() override { journal->push_back(gameObject().name() + ":LateUpdate"); }
};
struct Quiet : Component {};

// A set bit means that the type does not override that callback, so the mask reads the opposite
// way to a list of listeners. Quiet has all three bits, UpdateNoter lacks only the update bit, and
// a type that handles everything gives 0. Overrides inherited from a base count as well, as
// RoutineNoter shows.
static_assert(Component::DeafFramesOf<Quiet>() ==
              (Component::kUpdate | Component::kFixedUpdate | Component::kLateUpdate));
static_assert(Component::DeafFramesOf<UpdateNoter>() ==
              (Component::kFixedUpdate | Component::kLateUpdate));
static_assert(Component::DeafFramesOf<RoutineNoter>() == 0);  // Recorder overrides all three

}  // namespace

TEST_F(LoopFixture, OneFrameRunsEveryPhaseInOrder) {
  world.AddSystem<HookRecorder>(journal);
  world.time().fixedDeltaTime = 1.0f / 60.0f;  // exactly one fixed step per headless frame
  auto noter = std::make_unique<RoutineNoter>();
  noter->label = "a";
  noter->journal = &journal;
  world.CreateGameObject("a").AttachComponent(std::move(noter));
  world.StepHeadless();  // Start; the routine begins waiting for a fixed step
  // The routine's first FixedRoutine entry is dropped here with the rest of the first frame, which
  // is why the expected list opens with FrameRoutine.
  journal.clear();
  world.StepHeadless();
  // The routine alternates: the second frame resumes it after Update, the third after the
  // physics step.
  world.StepHeadless();
  // Ten entries for each of the two frames. Routines waiting for a fixed step resume right after
  // the physics step, and those waiting for a frame resume after Update and before the invokes.
  // Tweens and animators come next, so LateUpdate and Render see their results.
  std::vector<std::string> expected = {
      "sys:PollInput", "a:FixedUpdate", "sys:PhysicsStep", "a:Update",       "a:FrameRoutine",
      "a:Invoke",      "sys:Tweens",    "sys:Animators",   "a:LateUpdate",   "sys:Render",
      "sys:PollInput", "a:FixedUpdate", "sys:PhysicsStep", "a:FixedRoutine", "a:Update",
      "a:Invoke",      "sys:Tweens",    "sys:Animators",   "a:LateUpdate",   "sys:Render"};
  EXPECT_EQ(journal, expected);
}

TEST_F(LoopFixture, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  Make("a");
  // Both calls happen inside Make, before any frame has run; Start waits for the first step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  world.StepHeadless();
  // Stops the test here if the journal is too short, because the next line reads index 2.
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[2], "a:Start");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Start"), 1);
}

TEST_F(LoopFixture, FixedStepsFollowAccumulatedGameTime) {
  auto& r = Make("a");
  (void)r;
  world.time().fixedDeltaTime = 0.02f;
  world.Step(0.05);  // 2 steps, 0.01 carried
  world.Step(0.05);  // 3 steps (0.06)
  EXPECT_EQ(world.time().fixedStepCount, 5);
  world.time().timeScale = 0;
  world.Step(0.05);
  EXPECT_EQ(world.time().fixedStepCount, 5) << "no physics while the game clock is stopped";
  world.time().timeScale = 1;
  world.Step(10.0);  // clamped to maximumDeltaTime (0.1) → at most 5 steps
  // The bound is on the running total: 5 earlier steps plus at most 0.1 / 0.02 = 5 new ones.
  // Without the clamp, 10 s would ask for about 500 steps.
  EXPECT_LE(world.time().fixedStepCount, 10);
}

TEST_F(LoopFixture, DeactivationDisablesTheSubtreeAndReactivationResumes) {
  Recorder& parent = Make("p");
  Make("c", &parent.transform());
  world.StepHeadless();
  journal.clear();
  parent.gameObject().SetActive(false);
  // The callbacks run inside SetActive, parent first. Teardown on destruction goes the other way,
  // children first.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  journal.clear();
  world.StepHeadless();
  EXPECT_TRUE(journal.empty()) << "inactive objects get no callbacks";
  parent.gameObject().SetActive(true);
  // Only OnEnable is expected, as Awake is not repeated on a later activation.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(LoopFixture, InactiveTemplateObjectAwakesOnFirstActivation) {
  auto& go = world.CreateGameObject("later");
  // While the object is inactive, adding a component calls nothing on it, which leaves time to set
  // label and journal before the first Awake.
  go.SetActive(false);
  auto& r = go.AddComponent<Recorder>();
  r.label = "x";
  r.journal = &journal;
  EXPECT_TRUE(journal.empty());
  go.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(LoopFixture, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoNull) {
  Recorder& a = Make("a");
  Recorder& child = Make("child", &a.transform());
  // A Ref tests false once its target is gone. The plain references a and child have no such check
  // and must not be used after the second step.
  Ref<Recorder> ra(&a), rc(&child);
  Ref<GameObject> rgo(&a.gameObject());
  Ref<Transform> rt(&child.transform());
  world.StepHeadless();
  a.gameObject().Destroy();
  EXPECT_TRUE(ra) << "still there until the end of the frame";
  journal.clear();
  // Recorder also notes the frame callbacks, and none are expected below, so an object marked for
  // destruction gets no further updates in its last frame.
  world.StepHeadless();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rgo);
  EXPECT_FALSE(rt);
  // Children are torn down before their parent.
  EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy", "a:OnDisable",
                                               "a:OnDestroy"}));
  EXPECT_TRUE(world.objects().empty());
}

TEST_F(LoopFixture, AnObjectMadeUnderADoomedParentByItsCallbacksGoesWithIt) {
  // A spawner that drops a last particle under itself as it is switched off: the particle
  // must not outlive the parent it points at.
  struct LastWords : Component {
    LoopFixture* fixture = nullptr;
    Ref<Recorder> made;
    // Runs in the middle of the spawner's teardown and adds a live child to an object that is
    // already on its way out.
    void OnDisable() override { made = &fixture->Make("particle", &transform()); }
  };
  Recorder& spawner = Make("spawner");
  auto& last = spawner.gameObject().AddComponent<LastWords>();
  last.fixture = this;
  world.StepHeadless();
  spawner.gameObject().Destroy();
  journal.clear();
  world.StepHeadless();
  EXPECT_TRUE(world.objects().empty());
  // Components are torn down one by one in the order they were added. The spawner's Recorder gets
  // both of its callbacks before LastWords is disabled, and only then does the particle wake. The
  // particle is torn down within the same step, which is why no object is left.
  EXPECT_EQ(journal, (std::vector<std::string>{"spawner:OnDisable", "spawner:OnDestroy",
                                               "particle:Awake", "particle:OnEnable",
                                               "particle:OnDisable", "particle:OnDestroy"}));
}

TEST_F(LoopFixture, DestroyingAComponentKeepsItsObject) {
  Recorder& a = Make("a");
  Ref<Recorder> r(&a);
  // Fetched before Destroy, because the component is gone after the step while its object stays.
  GameObject& go = a.gameObject();
  a.Destroy();
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
  world.StepHeadless();
  // Lookup hides the component as soon as Destroy is called, but the Ref goes null only when the
  // frame ends.
  EXPECT_FALSE(r);
  EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(LoopFixture, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    std::vector<std::string>* journal = nullptr;
    bool done = false;
    void Update() override {
      // Limits the spawner to one object, so the second frame adds only entries of the first
      // "late".
      if (done) return;
      done = true;
      auto r = std::make_unique<Recorder>();
      r->label = "late";
      r->journal = journal;
      world().CreateGameObject("late").AttachComponent(std::move(r));
    }
  };
  auto& s = world.CreateGameObject("s").AddComponent<Spawner>();
  s.journal = &journal;
  world.StepHeadless();
  // The new object wakes inside the spawner's Update but gets no Start, Update or LateUpdate in
  // that same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  world.StepHeadless();
  EXPECT_EQ(journal[2], "late:Start");
}

TEST_F(LoopFixture, FrameCallbacksReachOnlyTheTypesThatOverrideThemInWorldOrder) {
  // Adds an UpdateNoter and hands the object back, so that creation and set-up fit in one
  // expression.
  auto updater = [&](GameObject& go) -> GameObject& {
    go.AddComponent<UpdateNoter>().journal = &journal;
    return go;
  };
  GameObject& a = updater(world.CreateGameObject("a"));
  GameObject& b = world.CreateGameObject("b");
  b.AddComponent<Quiet>();
  world.CreateGameObject("c").AddComponent<LateNoter>().journal = &journal;
  updater(world.CreateGameObject("d"));
  // Quiet overrides no frame callback, so it adds no bit to the mask of its object.
  EXPECT_EQ(b.frameMask(), 0);
  world.StepHeadless();
  // c is older than d but comes last, because every Update runs before the first LateUpdate. World
  // order holds only within one phase.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "d:Update", "c:LateUpdate"}));

  // An older object that gains a listener takes its place in world order, not the end.
  updater(b);
  journal.clear();
  world.StepHeadless();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a:Update", "b:Update", "d:Update", "c:LateUpdate"}));

  // A destroyed listener leaves the walk; a new one joins at the end.
  a.Destroy();
  // Carries out the deferred removal of a before e joins and the journal is cleared.
  world.StepHeadless();
  updater(world.CreateGameObject("e"));
  journal.clear();
  world.StepHeadless();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"b:Update", "d:Update", "e:Update", "c:LateUpdate"}));
}

TEST_F(LoopFixture, QueriesFindComponentsTagsAndPaths) {
  Recorder& root = Make("Root");
  Recorder& arm = Make("Arm", &root.transform());
  Recorder& hand = Make("Hand", &arm.transform());
  hand.gameObject().SetTag("Player");
  // The search includes the object it starts from, so root finds itself first; the search through
  // parents below does the same for hand.
  EXPECT_EQ(root.gameObject().GetComponentInChildren<Recorder>(), &root);
  EXPECT_EQ(root.gameObject().GetComponentsInChildren<Recorder>().size(), 3u);
  EXPECT_EQ(hand.gameObject().GetComponentInParent<Recorder>(), &hand);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 3u);
  EXPECT_EQ(world.FindWithTag("Player"), &hand.gameObject());
  EXPECT_EQ(world.Find("Root/Arm/Hand"), &hand.gameObject());
  // A bare name matches at any depth, while a name with slashes is followed as a path from a root
  // object.
  EXPECT_EQ(world.Find("Hand"), &hand.gameObject());
  arm.gameObject().SetActive(false);
  // Switching Arm off takes Hand with it, so only Root still counts as active. Passing true brings
  // the inactive ones back in; the tag search skips them.
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 3u);
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

TEST(TransformTest, WorldAndLocalSpacesAgree) {
  World world;
  auto& parent = world.CreateGameObject("p");
  auto& child = world.CreateGameObject("c", &parent.transform());
  parent.transform().SetLocalPosition({2, 1});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale({2, 2});
  child.transform().SetLocalPosition({1, 0});
  // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves by (2, 1) to (2, 3).
  Vec2 p = child.transform().position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-5);
  Vec2 back = parent.transform().InverseTransformPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  // SetPosition takes a world position, so the local one is worked back through the parent's scale
  // and rotation.
  child.transform().SetPosition({0, 0});
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 0, 1e-5);
  // Re-parenting keeps the world pose, and the version never repeats.
  uint64_t v = child.transform().version();
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
  // The version rises on re-parenting even though the world pose stays the same, so a changed
  // version does not prove that the object moved.
  EXPECT_GT(child.transform().version(), v);
  v = child.transform().version();
  parent.transform().SetLocalPosition({5, 5});
  EXPECT_EQ(child.transform().version(), v) << "no longer a child: unaffected";
}

TEST(TransformTest, ParentCannotBecomeItsOwnDescendant) {
  World world;
  auto& a = world.CreateGameObject("a");
  auto& b = world.CreateGameObject("b", &a.transform());
  // The request is refused and both links stay as they were. A cycle would leave any walk up the
  // parents without an end.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(RandomTest, RangesFollowTheirEndRules) {
  Random r(7);
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3) << "the int maximum is excluded";
    // The float overload allows its upper end, unlike the int one, so the argument types decide
    // which rule applies.
    float f = r.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  // With equal ends the half-open int range is empty, yet the bound itself comes back.
  EXPECT_EQ(r.Range(5, 5), 5);
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
