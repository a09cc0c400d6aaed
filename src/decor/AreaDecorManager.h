#pragma once
// One area of the city: its open look and its locked look (greyed, clouded, with a padlock
// plate that says which level opens it when tapped), and its four slots.

#include <vector>

#include "decor/DecorItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game::decor {

class AreaDecorManager : public engine::Component {
 public:
  int ID = -1;  // area id 0..3
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::GameObject> unlockObject;
  engine::Ref<engine::GameObject> lockIcon;  // the padlock plate the player taps
  std::vector<engine::Ref<DecorItem>> decorItems;

  // Shows the open or the locked look.
  void SetOpen(bool open);
  bool isOpen() const { return open_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &AreaDecorManager::ID);
    b.Field("lockObject", &AreaDecorManager::lockObject);
    b.Field("unlockObject", &AreaDecorManager::unlockObject);
    b.Field("lockIcon", &AreaDecorManager::lockIcon);
    b.Field("decorItems", &AreaDecorManager::decorItems);
  }

 private:
  bool open_ = false;
};

}  // namespace game::decor
