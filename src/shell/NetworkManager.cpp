/*
 * Keeps the panel hidden until ShowPanel and wires the retry button back to the splash.
 */
#include "shell/NetworkManager.h"

#include "engine/canvas/Button.h"
#include "shell/SplashSceneManager.h"

namespace game {

void NetworkManager::Awake() {
  if (panel) panel->SetActive(false);
}

void NetworkManager::Start() {
  if (auto* b = retryButton.Get()) b->onClick.AddListener([this] { PressedRetryBtn(); }, *this);
}

void NetworkManager::ShowPanel() {
  if (panel) panel->SetActive(true);
}

void NetworkManager::PressedRetryBtn() {
  // Hidden before CheckRetry runs, so a ShowPanel call made during that check is not undone.
  if (panel) panel->SetActive(false);
  if (auto* splash = SplashSceneManager::Instance()) splash->CheckRetry();
}

}  // namespace game
