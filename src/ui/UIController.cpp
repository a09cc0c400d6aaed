/*
 * Forwards each request to the page or camera singleton, and does nothing when that singleton is
 * absent.
 */
#include "ui/UIController.h"

#include "shell/CameraManager.h"
#include "shell/UIManager.h"

namespace game {

namespace {
void Show(std::string_view page) {
  if (UIManager* pages = UIManager::Instance()) pages->ShowPage(page);
}
}  // namespace

void UIController::ShowRevivePanel() { Show("Revive"); }
void UIController::ShowLosePanel() { Show("Lose"); }
void UIController::ShowVictory() { Show("Victory"); }

// Leaves the result page by asking the page service for its default page, so no page name is fixed
// here.
void UIController::ReviveClick() {
  if (UIManager* pages = UIManager::Instance()) pages->ShowPage(pages->GetDefaultPage());
}

void UIController::NextLevelClick() {
  if (CameraManager* camera = CameraManager::Instance()) camera->OnStartLevelBrevik(0, false);
}

}  // namespace game
