// Routines and named invokes: game versus real time, stopping, nesting, and owners that are
// destroyed or deactivated while a routine waits.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Drives routines and named invokes by stepping a world in frames of 0.1 s and reading what they
// left behind. Waiter supplies the coroutines, which write to its log or count ticks, and
// RoutineFixture owns the world, one Waiter and the frame helper. StartRoutine runs a body at once
// up to its first wait, and later frames carry it on, so checks placed between frames see it
// paused at a wait.
class Waiter : public Component {
 public:
  std::vector<std::string> log;
  Routine GameWait(double s) {
    co_await Wait::Seconds(s);
    log.push_back("game@" + std::to_string(time().frameCount));
  }
  Routine RealWait(double s) {
    co_await Wait::RealSeconds(s);
    log.push_back("real@" + std::to_string(time().frameCount));
  }
  Routine Child() {
    log.push_back("child-begin");
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    log.push_back("child-end");
  }
  Routine Parent() {
    log.push_back("parent-begin");
    co_await Child();
    log.push_back("parent-after-child");
  }
  Routine UntilFlag() {
    // The condition is called again in later frames, so it captures this and reads the current
    // flag rather than a copy.
    co_await Wait::Until([this] { return flag; });
    log.push_back("flag");
  }
  Routine Forever() {
    while (true) {
      ++ticks;
      co_await Wait::NextFrame();
    }
  }
  Routine StopsItself() {
    log.push_back("before");
    // The coroutine is still running during this call, so the body goes on to its next wait and is
    // not resumed from there.
    StopRoutine("self");
    co_await Wait::NextFrame();
    log.push_back("after");  // never reached
  }
  Routine Thrower() {
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
  }
  bool flag = false;
  int ticks = 0;
};

struct RoutineFixture : ::testing::Test {
  World world;
  // Initialised from world, so it must stay declared after it.
  Waiter& w = world.CreateGameObject("w").AddComponent<Waiter>();
  // 10 frames per second of real time, so counts are easy to read.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.1);
  }
};

}  // namespace

TEST_F(RoutineFixture, GameTimeFollowsTimeScaleRealTimeDoesNot) {
  world.time().timeScale = 0.5f;
  w.StartRoutine("g", w.GameWait(0.5));  // 1 s of real time at half speed
  w.StartRoutine("r", w.RealWait(0.5));
  // Each frame adds 0.05 s of game time at half speed, so the game wait needs 10 frames; 12 leave
  // some room.
  Frames(12);
  ASSERT_EQ(w.log.size(), 2u);
  EXPECT_EQ(w.log[0], "real@4") << "0.5 s of real time: the 5th frame (frameCount 4)";
  EXPECT_EQ(w.log[1], "game@9") << "0.5 s of game time at half speed: the 10th frame";
}

TEST_F(RoutineFixture, RealTimeWaitsRunWhileTheGameIsStopped) {
  world.time().timeScale = 0;
  w.StartRoutine("g", w.GameWait(0.1));
  w.StartRoutine("r", w.RealWait(0.1));
  Frames(5);
  // The first frame already reaches 0.1 s but counts as the one the wait began in, so the routine
  // resumes in the next, with frameCount 1. The game wait never ends because its clock stands
  // still.
  EXPECT_EQ(w.log, (std::vector<std::string>{"real@1"})) << "never in the frame the wait began";
}

// Routines that end in a frame never hold back the ones after them: each of these waits the
// same time and must resume in the same frame, whichever of them ends first.
TEST_F(RoutineFixture, RoutinesDueTogetherResumeTogetherWhenOneBeforeThemEnds) {
  for (const char* name : {"a", "b", "c"}) w.StartRoutine(name, w.GameWait(0.1));
  Frames(1);
  // These two start a frame later and are still waiting when a, b and c all end in the next one.
  w.StartRoutine("d", w.GameWait(0.1));
  w.StartRoutine("e", w.GameWait(0.1));
  Frames(1);
  EXPECT_EQ(w.log, (std::vector<std::string>(3, "game@1")));
  Frames(1);
  EXPECT_EQ(w.log, (std::vector<std::string>{"game@1", "game@1", "game@1", "game@2", "game@2"}));
}

TEST_F(RoutineFixture, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  w.StartRoutine("p", w.Parent());
  EXPECT_EQ(w.log, (std::vector<std::string>{"parent-begin", "child-begin"}))
      << "a routine runs at once up to its first wait";
  Frames(1);
  // Two NextFrame waits take more than one frame, so nothing has been added yet.
  EXPECT_EQ(w.log.size(), 2u);
  Frames(2);
  EXPECT_EQ(w.log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end",
                                             "parent-after-child"}));
  EXPECT_FALSE(w.IsRoutineRunning("p"));
}

TEST_F(RoutineFixture, ARoutineCanAwaitAnotherStartedOne) {
  struct Awaiter : Component {
    bool done = false;
    Routine Watch(RoutineHandle h) {
      // Polls the handle each frame, which lets a component wait for a routine that another one
      // owns. The handle is captured by value, so the condition does not depend on the caller's
      // variable.
      co_await Wait::Until([this, h] { return !world().scheduler().IsRunning(h); });
      done = true;
    }
  };
  auto h = w.StartRoutine("g", w.GameWait(0.3));
  auto& a = world.CreateGameObject("a").AddComponent<Awaiter>();
  a.StartRoutine("watch", a.Watch(h));
  Frames(2);
  EXPECT_FALSE(a.done);
  Frames(3);
  EXPECT_TRUE(a.done);
}

TEST_F(RoutineFixture, UntilIsCheckedEveryFrame) {
  w.StartRoutine("u", w.UntilFlag());
  Frames(3);
  EXPECT_TRUE(w.log.empty());
  w.flag = true;
  Frames(1);
  EXPECT_EQ(w.log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineFixture, StopByNameStopAllAndSelfStop) {
  w.StartRoutine("a", w.Forever());
  w.StartRoutine("b", w.Forever());
  Frames(2);
  w.StopRoutine("a");
  int before = w.ticks;
  Frames(2);
  EXPECT_EQ(w.ticks, before + 2) << "only b keeps ticking";
  w.StopAllRoutines();
  before = w.ticks;
  Frames(2);
  EXPECT_EQ(w.ticks, before);
  w.StartRoutine("self", w.StopsItself());
  Frames(2);
  EXPECT_EQ(w.log, (std::vector<std::string>{"before"}));
  // Stopped routines are removed from the scheduler, not just paused.
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineFixture, OwnerDestroyedOrDeactivatedMidWaitNeverResumes) {
  w.StartRoutine("g", w.GameWait(0.2));
  w.Invoke("inv", 0.2f, [this] { w.log.push_back("invoked"); });
  // Only 0.1 s passes, so both the routine and the invoke are still pending when their owner is
  // switched off.
  Frames(1);
  w.gameObject().SetActive(false);
  Frames(5);
  EXPECT_TRUE(w.log.empty());
  w.gameObject().SetActive(true);
  Frames(5);
  EXPECT_TRUE(w.log.empty()) << "deactivation ended them; re-activation does not revive them";

  auto& other = world.CreateGameObject("o").AddComponent<Waiter>();
  bool invoked = false;
  other.StartRoutine("g", other.Forever());
  other.Invoke("inv", 0.2f, [&] { invoked = true; });
  // Covers destruction as well as deactivation: the routine is at its first wait and the invoke is
  // not yet due.
  other.gameObject().Destroy();
  Frames(5);
  EXPECT_FALSE(invoked);
  EXPECT_EQ(world.scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineFixture, InactiveOwnerCannotStartRoutinesOrInvokes) {
  w.gameObject().SetActive(false);
  EXPECT_FALSE(w.StartRoutine("g", w.Forever()));
  w.Invoke("x", 0, [] { FAIL(); });
  w.gameObject().SetActive(true);
  Frames(2);
  // Forever raises ticks before its first wait, so 0 shows that the body never began.
  EXPECT_EQ(w.ticks, 0);
}

TEST_F(RoutineFixture, AnExceptionEndsOnlyThatRoutine) {
  LogCapture logs;
  // Thrower waits a frame first, so the exception leaves the body during a world step and not
  // inside StartRoutine.
  w.StartRoutine("t", w.Thrower());
  w.StartRoutine("f", w.Forever());
  Frames(3);
  EXPECT_FALSE(w.IsRoutineRunning("t"));
  EXPECT_TRUE(w.IsRoutineRunning("f"));
  EXPECT_TRUE(logs.Contains("boom"));
}

TEST_F(RoutineFixture, InvokesRunInDueOrderAndCanBeCancelled) {
  std::vector<std::string> calls;
  w.Invoke("late", 0.35f, [&] { calls.push_back("late"); });
  w.Invoke("early", 0.15f, [&] { calls.push_back("early"); });
  w.Invoke("gone", 0.2f, [&] { calls.push_back("gone"); });
  w.Invoke("same", 0.15f, [&] { calls.push_back("same"); });
  EXPECT_TRUE(w.IsInvoking("gone"));
  w.CancelInvoke("gone");
  EXPECT_FALSE(w.IsInvoking("gone"));
  Frames(1);
  EXPECT_TRUE(calls.empty());
  Frames(4);
  // Order follows the due time, not the order of the calls; "early" and "same" are due together
  // and keep their call order.
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "same", "late"}));
  int n = 0;
  w.InvokeRepeating("rep", 0.1f, 0.2f, [&] { ++n; });
  Frames(10);  // 0.1, 0.3, 0.5, 0.7, 0.9 of the next second
  EXPECT_EQ(n, 5);
  // Without a name, every pending invoke of this component is cancelled.
  w.CancelInvoke();
  Frames(5);
  EXPECT_EQ(n, 5);
}
