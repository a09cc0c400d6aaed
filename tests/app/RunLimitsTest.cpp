// Runs always end: limits count paused frames too, and SIGTERM / SIGINT stop any run cleanly
// with an exit code that says so.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "app/Application.h"
#include "app/StopSignal.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

namespace {

app::AppOptions PausedRun(const testing_support::TempDir& dir, const std::string& script) {
  app::AppOptions o;
  o.headless = true;
  o.dataDir = dir.path().string();
  o.script = script;
  return o;
}

}  // namespace

TEST(RunLimitsTest, APausedRunStillEndsAtItsLimit) {
  testing_support::TempDir dir;
  auto script = dir.Write("blur.txt", "1 blur\n");
  struct Case {
    std::optional<double> maxSeconds;
    std::optional<int64_t> frames;
  };
  const Case cases[] = {{3.0, std::nullopt}, {std::nullopt, 240}};
  for (const Case& c : cases) {
    auto o = PausedRun(dir, script.string());
    o.maxSeconds = c.maxSeconds;
    o.frames = c.frames;
    app::Application application(o);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_TRUE(application.world().paused()) << "the run ended while paused";
    EXPECT_LT(application.world().time().unscaledTime, 1.5) << "the game clock stood still";
  }
}

TEST(RunLimitsTest, StopSignalsEndARunCleanlyWithTheirExitCode) {
  for (int signal : {SIGTERM, SIGINT}) {
    testing_support::TempDir dir;
    auto script = dir.Write("blur.txt", "1 blur\n");
    auto o = PausedRun(dir, script.string());
    o.maxSeconds = 1e9;     // would run for ages
    app::StopSignal guard;  // a signal sent before the run listens must not end the test
    app::Application application(o);
    std::atomic<bool> done{false};
    std::thread sender([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      while (!done) {
        kill(getpid(), signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    int code = application.Run();
    done = true;
    sender.join();
    EXPECT_EQ(code, 128 + signal);
    EXPECT_EQ(app::StopSignal::Received(), 0) << "used up by the run";
  }
}
