#pragma once
// Changes scenes behind the fade: clear the numbered event channel, cover the screen, wait,
// clear pools and screens, load the scene, wait, uncover.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WorldSingleton.h"

namespace game {

class SceneLoadManager : public engine::Component, public engine::WorldSingleton<SceneLoadManager> {
 public:
  bool isLoading = false;
  bool isUnloading = false;
  std::string sceneSplash = "Spl";
  std::string sceneGamePlay = "GamePlay";
  // The home scene (with a separate home, canGoHome). It is named "MainMenu" because the
  // settings popup hides its home and resume controls in the scene of that name.
  std::string sceneHome = "MainMenu";

  // The one scene change the game uses.
  void LoadSceneIndex(int index);
  void LoadSceneHome() { LoadSceneByName(sceneHome); }
  void LoadSceneGamePlay() { LoadSceneByName(sceneGamePlay); }

  template <class B>
  static void Reflect(B&) {}

 private:
  void LoadSceneByName(const std::string& name);
  engine::Routine LoadByIndex(int index);
  engine::Routine LoadByName(std::string name);
};

}  // namespace game
