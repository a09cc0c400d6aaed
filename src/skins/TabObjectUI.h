#pragma once
// One tab of a tabbed screen: the look of the tab when it is the open one and when it is not.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game::skins {

class TabObjectUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> selectedObj;
  engine::Ref<engine::GameObject> unselectedObj;

  void Select() { Show(true); }
  void Unselect() { Show(false); }
  bool selected() const { return selected_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("selectedObj", &TabObjectUI::selectedObj);
    b.Field("unselectedObj", &TabObjectUI::unselectedObj);
  }

 private:
  void Show(bool selected) {
    selected_ = selected;
    if (engine::GameObject* on = selectedObj.Get()) on->SetActive(selected);
    if (engine::GameObject* off = unselectedObj.Get()) off->SetActive(!selected);
  }
  bool selected_ = false;
};

}  // namespace game::skins
