#pragma once
// Changes scenes behind the fade: clear the numbered event channel, cover the screen, wait,
// clear pools and screens, load the scene, wait, uncover.

#include <string>

#include "engine/core/Component.h"

namespace game {

class SceneLoadManager : public engine::Component {
 public:
  static SceneLoadManager* Instance() { return instance_; }

  bool isLoading = false;
  bool isUnloading = false;
  std::string sceneSplash = "Spl";
  std::string sceneGamePlay = "GamePlay";
  std::string sceneHome = "Launcher";

  void Awake() override;
  void OnDestroy() override;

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

  static inline SceneLoadManager* instance_ = nullptr;
};

}  // namespace game
