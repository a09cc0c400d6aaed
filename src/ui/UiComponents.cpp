#include "ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/ItemCollected.h"
#include "ui/Magnet.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& r) {
  r.Register<ItemCollected>("ItemCollected");
  r.Register<Magnet>("Magnet");
}

}  // namespace game
