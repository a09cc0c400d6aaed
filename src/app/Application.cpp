#include "app/Application.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace app {

namespace {
// A headless run with no limit still ends: long enough for the start-up and a level.
constexpr double kDefaultHeadlessSeconds = 30.0;
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {
  engine::WorldOptions wo;
  if (!options_.dataRoot.empty()) wo.dataRoot = options_.dataRoot;
  wo.seed = options_.seed;
  wo.headless = options_.headless;
  world_ = std::make_unique<engine::World>(wo);
  InstallServices(*world_, options_);
}

Application::~Application() = default;

int Application::Run() {
  auto r = world_->scenes().LoadSceneNow(0);
  if (!r) {
    engine::Debug::LogError("Cannot start: " + r.error().Describe());
    return 1;
  }
  return options_.headless ? RunHeadless() : RunWindowed();
}

int Application::RunHeadless() {
  auto& time = world_->time();
  double limit = options_.maxSeconds.value_or(options_.frames ? 1e18 : kDefaultHeadlessSeconds);
  int64_t frames = options_.frames.value_or(INT64_MAX);
  while (!world_->quitRequested() && time.frameCount < frames && time.unscaledTime < limit - 1e-9)
    world_->StepHeadless();
  std::printf("headless run ended after %lld frames, %.2f s of game clock, scene %d (%s)\n",
              static_cast<long long>(time.frameCount), time.unscaledTime,
              world_->scenes().activeSceneIndex(), world_->scenes().activeSceneName().c_str());
  return 0;
}

int Application::RunWindowed() {
  // Until a window service is installed the game runs on the virtual clock.
  engine::Debug::Log("No window service installed: running headless.");
  return RunHeadless();
}

}  // namespace app
