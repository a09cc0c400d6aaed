/*
 * Gives the engine's registry the shell component types, each under a string equal to its class
 * name. The strings are separate from the class names, so renaming a class leaves its string, and
 * whatever refers to it, unchanged. Services that are not components, such as RewardClock and
 * SkinConfigLocal, have no entry here.
 */
#include "shell/ShellComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "shell/API.h"
#include "shell/AndroidBackButton.h"
#include "shell/AudioManager.h"
#include "shell/BaseUIMenu.h"
#include "shell/CameraManager.h"
#include "shell/CharacterAnimationController.h"
#include "shell/ComingSoonPanel.h"
#include "shell/GameData.h"
#include "shell/GameManager.h"
#include "shell/Laser.h"
#include "shell/LoadLevel.h"
#include "shell/LoadingManager.h"
#include "shell/LoadingPanel.h"
#include "shell/NetworkManager.h"
#include "shell/RemoteConfigStore.h"
#include "shell/ResultButtons.h"
#include "shell/SceneLoadManager.h"
#include "shell/ScreenAnalytics.h"
#include "shell/SplashSceneManager.h"
#include "shell/TerrainTheme.h"
#include "shell/ToastMgr.h"
#include "shell/TrackingManager.h"
#include "shell/TransitionFX.h"
#include "shell/TransitionMenu.h"
#include "shell/UIManager.h"
#include "shell/UserInfoPanel.h"

namespace game {

void RegisterShellComponents(engine::ComponentRegistry& r) {
  r.Register<AudioManager>("AudioManager");
  r.Register<CameraManager>("CameraManager");
  r.Register<GameManager>("GameManager");
  r.Register<CharacterAnimationController>("CharacterAnimationController");
  r.Register<AndroidBackButton>("AndroidBackButton");
  r.Register<ComingSoonPanel>("ComingSoonPanel");
  // One type serves the win, lose and lottery popups; its kind field tells them apart.
  r.Register<ResultButtons>("ResultButtons");
  r.Register<GameData>("GameData");
  r.Register<RemoteConfigStore>("RemoteConfigStore");
  // SplashSceneManager reaches this through Instance() and loads no scene when that returns null.
  r.Register<SceneLoadManager>("SceneLoadManager");
  r.Register<TransitionFX>("TransitionFX");
  r.Register<TransitionMenu>("TransitionMenu");
  r.Register<SplashSceneManager>("SplashSceneManager");
  r.Register<NetworkManager>("NetworkManager");
  r.Register<LoadingPanel>("LoadingPanel");
  r.Register<LoadingManager>("LoadingManager");
  r.Register<TrackingManager>("TrackingManager");
  r.Register<API>("API");
  // In Button mode it listens to a Button on its own object, so the two belong together.
  r.Register<ScreenAnalytics>("ScreenAnalytics");
  r.Register<LoadLevel>("LoadLevel");
  r.Register<Laser>("Laser");
  r.Register<TerrainTheme>("TerrainTheme");
  // ResultButtons closes its popup through the BaseUIMenu that GetComponent finds, and closes
  // nothing when there is none.
  r.Register<BaseUIMenu>("BaseUIMenu");
  r.Register<ToastMgr>("ToastMgr");
  r.Register<UIManager>("UIManager");
  r.Register<UserInfoPanel>("UserInfoPanel");
}

}  // namespace game
