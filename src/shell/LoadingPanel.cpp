/*
 * Restarts a named hide timer on every enable, so a re-shown panel gets the full delay.
 */
#include "shell/LoadingPanel.h"

#include "engine/core/GameObject.h"

namespace game {

void LoadingPanel::OnEnable() {
  CancelInvoke("Hide");
  Invoke("Hide", hideAfterSeconds, [this] { gameObject().SetActive(false); });
}

}  // namespace game
