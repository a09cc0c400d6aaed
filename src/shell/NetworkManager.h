#pragma once
// The "no connection" panel of the start-up scene. Its retry button hides the panel and asks
// the splash to check the connection again.

#include "engine/canvas/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class NetworkManager : public engine::Component {
 public:
  static NetworkManager* Instance() { return instance_; }

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Button> retryButton;

  void ShowPanel();
  // The retry button's handler.
  void PressedRetryBtn();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("panel", &NetworkManager::panel);
    b.Field("retryButton", &NetworkManager::retryButton);
  }

 private:
  static inline NetworkManager* instance_ = nullptr;
};

}  // namespace game
