#include "shell/GameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "shell/PlatformAccess.h"
#include "shell/RemoteConfigStore.h"
#include "shell/SceneLoadManager.h"
#include "shell/SkinConfigLocal.h"
#include "shell/TransitionFX.h"
#include "shell/UserConfig.h"

namespace game {

namespace {
constexpr double kConfigTimeoutSeconds = 3.0;
constexpr double kEndTransitionSeconds = 0.5;
}  // namespace

void GameManager::Awake() {
  if (auto* store = FindSettings(world())) UserConfig::Instance().Attach(*store);
  layerMaskDetechClick = 0;
  for (const std::string& name : layerDetechClick) {
    int layer = world().layers().NameToLayer(name);
    if (layer < 0) {
      engine::Debug::LogError("GameManager.layerMaskDetechClick: no layer \"" + name +
                              "\" in data/project/layers.json; it is left out of the mask");
      continue;
    }
    layerMaskDetechClick |= uint32_t{1} << layer;
  }
}

void GameManager::Start() {
  // Whichever ends first runs the load; the other finds configInited set.
  StartRoutine("WaitRemoteData", WaitRemoteData());
  StartRoutine("WaitConfigTimeout", WaitConfigTimeout());
}

engine::Routine GameManager::WaitRemoteData() {
  co_await engine::Wait::Until([] {
    auto* rc = RemoteConfigStore::Instance();
    return rc && rc->dataArrived();
  });
  LoadConfig();
}

engine::Routine GameManager::WaitConfigTimeout() {
  co_await engine::Wait::RealSeconds(kConfigTimeoutSeconds);
  LoadConfig();
}

void GameManager::LoadConfig() {
  if (configInited) return;
  configInited = true;
  ++configLoadCount_;
  UserConfig::Instance().Init();
  SkinConfigLocal::Instance().Init();
}

void GameManager::ChangeModeGame(eModeGame mode) {
  currentModeGame = mode;
  StartRoutine("EndTransition", EndTransition());
}

engine::Routine GameManager::EndTransition() {
  co_await engine::Wait::RealSeconds(kEndTransitionSeconds);
  if (auto* fx = TransitionFX::Instance()) fx->EndFade(nullptr);
}

void GameManager::ChangeAndGoTModeGame(eModeGame mode) {
  currentModeGame = mode;
  if (auto* loader = SceneLoadManager::Instance()) loader->LoadSceneIndex(static_cast<int>(mode));
}

bool GameManager::IsPoiterUI() const { return IsPointerOverUI(world()); }

}  // namespace game
