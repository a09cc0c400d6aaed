#include "skins/SkinsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "skins/CharacterSkinChanger.h"

namespace game::skins {

void RegisterSkinsComponents(engine::ComponentRegistry& r) {
  r.Register<CharacterSkinChanger>("CharacterSkinChanger");
}

}  // namespace game::skins
