#include "shell/SceneLoadManager.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "shell/EventID.h"
#include "shell/TransitionFX.h"

namespace game {

namespace {
constexpr double kFadeWaitSeconds = 0.5;
}

void SceneLoadManager::LoadSceneIndex(int index) {
  isLoading = true;
  // A second load during the first runs in parallel, as callers expect.
  StartRoutine("LoadByIndex", LoadByIndex(index));
}

engine::Routine SceneLoadManager::LoadByIndex(int index) {
  if (auto* channel = world().Get<EventDispatcher>()) channel->ClearAll();
  if (auto* fx = TransitionFX::Instance()) fx->StartFade(nullptr);
  co_await engine::Wait::RealSeconds(kFadeWaitSeconds);
  // Pools and open screens are cleared by their services as the old scene unloads.
  world().scenes().LoadScene(index);
  co_await engine::Wait::NextFrame();
  co_await engine::Wait::RealSeconds(kFadeWaitSeconds);
  if (auto* fx = TransitionFX::Instance()) fx->EndFade(nullptr);
}

void SceneLoadManager::LoadSceneByName(const std::string& name) {
  isLoading = true;
  StartRoutine("LoadByName", LoadByName(name));
}

engine::Routine SceneLoadManager::LoadByName(std::string name) {
  if (auto* channel = world().Get<EventDispatcher>()) channel->ClearAll();
  if (auto* fx = TransitionFX::Instance()) fx->StartFade(nullptr);
  co_await engine::Wait::RealSeconds(kFadeWaitSeconds);
  int index = world().scenes().IndexOf(name);
  if (index < 0) {
    engine::Debug::LogError("Scene \"" + name + "\" does not exist");
    co_return;
  }
  auto op = world().scenes().LoadSceneAsync(index);
  // Polled here rather than through a condition lambda holding `op`: a lambda built inside the
  // co_await expression released its copy of the load one time too many (the sanitizer build
  // caught it freeing the load early).
  while (!op->isDone) co_await engine::Wait::NextFrame();
  co_await engine::Wait::NextFrame();
  if (!isLoading) co_return;
  isLoading = false;
  co_await engine::Wait::RealSeconds(kFadeWaitSeconds);
  if (auto* fx = TransitionFX::Instance()) fx->EndFade(nullptr);
}

}  // namespace game
