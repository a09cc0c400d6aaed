#include "shell/NetworkManager.h"

#include "shell/SplashSceneManager.h"

namespace game {

void NetworkManager::Awake() {
  instance_ = this;
  if (panel) panel->SetActive(false);
}

void NetworkManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void NetworkManager::ShowPanel() {
  if (panel) panel->SetActive(true);
}

void NetworkManager::PressedRetryBtn() {
  if (panel) panel->SetActive(false);
  if (auto* splash = SplashSceneManager::Instance()) splash->CheckRetry();
}

}  // namespace game
