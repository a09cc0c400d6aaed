#pragma once
// A small skin thumbnail (a list of skins outside the shop): its skin id, the pose it shows,
// the lock over it while the skin is not owned, and a highlighted background for the skin
// the player wears.

#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game::skins {

class SkinObjectUI : public engine::Component {
 public:
  int ID = 0;
  std::string animName;
  engine::Ref<engine::GameObject> lockedObj;
  engine::Ref<engine::Image> background;  // default: the Image of this object
  std::string plainSprite;
  std::string selectedSprite;

  void Start() override;
  // Shows the lock and the background for the player's skins now.
  void Refresh();

  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &SkinObjectUI::ID);
    b.Field("animName", &SkinObjectUI::animName);
    b.Field("lockedObj", &SkinObjectUI::lockedObj);
    b.Field("background", &SkinObjectUI::background);
    b.Field("plainSprite", &SkinObjectUI::plainSprite);
    b.Field("selectedSprite", &SkinObjectUI::selectedSprite);
  }
};

}  // namespace game::skins
