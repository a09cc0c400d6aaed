#pragma once
// The "no connection" panel of the start-up scene. Its retry button hides the panel and asks
// the splash to check the connection again.

#include "engine/canvas/Button.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSingleton.h"

namespace game {

class NetworkManager : public engine::Component, public engine::WorldSingleton<NetworkManager> {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Button> retryButton;

  void ShowPanel();
  // The retry button's handler.
  void PressedRetryBtn();

  void Awake() override;
  void Start() override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("panel", &NetworkManager::panel);
    b.Field("retryButton", &NetworkManager::retryButton);
  }

 private:
};

}  // namespace game
