#pragma once
// A loading screen: loads the scene of the current mode in the background, shows the progress
// in its fill bar and lets the scene in when loading is done.

#include <functional>

#include "engine/core/Component.h"

namespace game {

class LoadingManager : public engine::Component {
 public:
  // 0..1, shown by the fill bar of the screen.
  float fill = 0;
  std::function<void(float)> onFillChanged;

  void Start() override;
  // Loads any scene the same way.
  void LoadLevel(int sceneIndex);

  template <class B>
  static void Reflect(B&) {}

 private:
  engine::Routine Load(int sceneIndex);
  void SetFill(float f);
};

}  // namespace game
