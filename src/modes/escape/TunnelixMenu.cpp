/*
 * Passes the menu's magnet request on to the TunnelixManager, if one exists.
 */
#include "modes/escape/TunnelixMenu.h"

#include "modes/escape/TunnelixManager.h"

namespace game::escape {

void TunnelixMenu::ActivateCharacterMagnet() {
  if (auto* manager = TunnelixManager::Instance()) manager->ActiveMagnet();
}

}  // namespace game::escape
