#include "modes/escape/BoxBreak.h"

#include "engine/core/GameObject.h"
#include "modes/escape/LevelEffects.h"

namespace game::escape {

void BoxBreak::Break() {
  if (isBroke) return;
  isBroke = true;
  SpawnEffect(world(), breakVFX, transform().position());
  PlayShot(world(), "BoxExplode");
  // Gone for the rest of this step's contacts too, not only from the next frame on.
  gameObject().SetActive(false);
  gameObject().Destroy();
}

}  // namespace game::escape
