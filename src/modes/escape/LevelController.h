#pragma once
// The root of every escape level template: what the camera follows first, the prisoners in
// play at the start, and the level's collectables. At its creation the shared probe sizes go
// back to their starting values and the manager draws the level's animation variants; when
// the level starts the manager's list is rebuilt from characterStart.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "ui/ItemCollected.h"

namespace game::escape {

class LevelController : public engine::Component {
 public:
  engine::Ref<engine::Transform> characterTarget;
  std::vector<engine::Ref<engine::Transform>> characterStart;
  std::map<int, engine::Ref<engine::GameObject>> itemCollecteds;
  std::vector<engine::Ref<ItemCollected>> temp;

  void Awake() override;
  void Start() override;
  bool CheckReferences(std::string& field, std::string& message) const override;

  // Bound by the template (for example to an animation): the start whistle.
  void PlaySoundStart();
  // Authoring: lists every collectable below the root in temp and numbers them.
  void GetItemCollected();

  template <class B>
  static void Reflect(B& b) {
    b.Field("characterTarget", &LevelController::characterTarget);
    b.Field("characterStart", &LevelController::characterStart);
    b.Field("temp", &LevelController::temp);
  }
};

}  // namespace game::escape
