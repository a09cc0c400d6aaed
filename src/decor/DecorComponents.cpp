/*
 * Ties the city map's component classes to the strings they are registered under.
 */
#include "decor/DecorComponents.h"

#include "decor/AreaDecorManager.h"
#include "decor/CameraCityDecor.h"
#include "decor/CharacterDecor.h"
#include "decor/DecorCityManager.h"
#include "decor/DecorCityUI.h"
#include "decor/DecorItem.h"
#include "decor/DecorItemUi.h"
#include "decor/DecorPulse.h"
#include "decor/PoinDirection.h"
#include "engine/core/ComponentRegistry.h"

namespace game::decor {

// Each string equals its class name. A new component type needs its header included above and its
// own line here, and a renamed class should keep its string if stored scenes use it.
void RegisterDecorComponents(engine::ComponentRegistry& r) {
  r.Register<DecorCityManager>("DecorCityManager");
  r.Register<AreaDecorManager>("AreaDecorManager");
  r.Register<DecorItem>("DecorItem");
  r.Register<DecorCityUI>("DecorCityUI");
  r.Register<DecorItemUi>("DecorItemUi");
  r.Register<CameraCityDecor>("CameraCityDecor");
  r.Register<CharacterDecor>("CharacterDecor");
  r.Register<PoinDirection>("PoinDirection");
  r.Register<DecorPulse>("DecorPulse");
}

}  // namespace game::decor
