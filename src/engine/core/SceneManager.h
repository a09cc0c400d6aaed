#pragma once
// Scenes are templates in data/scenes/ named "<index>_<Name>.json"; scene 0 is the start-up
// scene. A load requested during a frame happens at its end (after deferred destroys):
// every object not marked persistent is destroyed and the scene's root objects are built.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LoadError.h"

namespace engine {

class World;

// Progress of an asynchronous load. Loading takes a few frames; with activation held back
// it stops at 0.9 until allowSceneActivation is set.
struct AsyncSceneLoad {
  int sceneIndex = -1;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
  int framesLeft = 3;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);

  // Scans data/scenes/ again (after tests add scenes).
  void Refresh();
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  // -1 when no scene has that index / name.
  int IndexOf(std::string_view name) const;
  std::string NameOf(int index) const;

  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }
  int loadCount() const { return loadCount_; }

  // At the end of the current frame.
  void LoadScene(int index);
  void LoadScene(std::string_view name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int index);
  // Immediately (start-up, tests). Keeps the current scene when the new one fails to load.
  Result<bool> LoadSceneNow(int index);

  // Called by the world at its place in the frame.
  void ProcessPending();

 private:
  struct SceneFile {
    int index;
    std::string name;
    std::string resourcePath;
  };
  World& world_;
  std::vector<SceneFile> scenes_;
  int activeIndex_ = -1;
  std::string activeName_;
  int pendingIndex_ = -1;
  std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
  int loadCount_ = 0;
};

}  // namespace engine
