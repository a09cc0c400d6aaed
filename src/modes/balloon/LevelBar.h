#pragma once
// One room bar of the balloon HUD: lit for the room in play, ticked for rooms done, plain for
// rooms to come.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game::balloon {

class LevelBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> activeObj;
  engine::Ref<engine::GameObject> doneObj;

  void ActiveLevel() { Show(true, false); }
  void DoneLevel() { Show(false, true); }
  void InactiveLevel() { Show(false, false); }

  template <class B>
  static void Reflect(B& b) {
    b.Field("activeObj", &LevelBar::activeObj);
    b.Field("doneObj", &LevelBar::doneObj);
  }

 private:
  void Show(bool active, bool done) {
    if (auto* a = activeObj.Get()) a->SetActive(active);
    if (auto* d = doneObj.Get()) d->SetActive(done);
  }
};

}  // namespace game::balloon
