// Steady frames of the shipped pull-the-pin levels make no heap allocation: a level waiting
// for the player's touch, its characters idling and its camera, canvas, physics queries and
// contacts running every frame. The whole game runs (the app's own services, start-up and
// level scenes) headless; a counting operator new counts the main thread's allocations.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "modes/pinpull/GamePinPullManager.h"
#include "support/TestSupport.h"

namespace {

bool Playing() {
  auto* game = game::pinpull::GamePinPullManager::Instance();
  return game && game->CanCheck() && !game->IsInvoking("DelayShowWin");
}

class SteadyFrame : public ::testing::TestWithParam<int> {};

TEST_P(SteadyFrame, AllocatesNothingWhileTheLevelWaitsForATouch) {
  testing_support::TempDir folder;
  app::AppOptions o;
  o.headless = true;
  o.dataDir = folder.path().string();
  o.level = "3-" + std::to_string(GetParam());
  app::Application app(o);
  ASSERT_EQ(app.Start(), 0);
  engine::World& world = app.world();
  for (int i = 0; i < 20 * 60 && world.scenes().activeSceneIndex() != 3; ++i) world.StepHeadless();
  ASSERT_EQ(world.scenes().activeSceneIndex(), 3);
  // Past the intro, until the level waits for the player.
  for (int i = 0; i < 10 * 60 && !Playing(); ++i) world.StepHeadless();
  ASSERT_TRUE(Playing());
  world.RunFor(0.5);
  // Sounds of the intro may still be rendering on the audio worker (slowly on a loaded
  // machine); the frame their samples arrive in is not a steady one.
  if (auto* audio = world.Get<engine::AudioSystem>()) audio->library().WaitForWorkers();
  world.RunFor(0.25);

  // Frames in which the level is still in play after them, and what they allocated.
  auto steadyAllocations = [&](int frames, std::string& where) {
    uint64_t total = 0;
    for (int i = 0; i < frames && Playing(); ++i) {
      uint64_t before = testing_support::AllocationsOnThisThread();
      world.StepHeadless();
      uint64_t made = testing_support::AllocationsOnThisThread() - before;
      if (made && Playing() && where.empty()) where = "frame " + std::to_string(i);
      if (Playing()) total += made;
    }
    return total;
  };
  std::string where;
  EXPECT_EQ(steadyAllocations(120, where), 0u) << "waiting for input, first at " << where;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SteadyFrame, ::testing::Values(1, 2, 3));

}  // namespace
