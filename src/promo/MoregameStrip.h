#pragma once
// A scrolling strip of our other games' tiles (in the settings popup). It fills itself from
// the more-games list the first time it is shown, and hides itself while the list has none.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game::promo {

class MoregameStrip : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;  // the tiles' parent (a scroll view's content)
  engine::Ref<engine::GameObject> root;     // what is hidden when there is nothing to show

  void OnEnable() override;
  void Update() override;
  bool CheckReferences(std::string& field, std::string& message) const override;
  bool filled() const { return filled_; }

  template <class B>
  static void Reflect(B& b) {
    b.Field("content", &MoregameStrip::content);
    b.Field("root", &MoregameStrip::root);
  }

 private:
  void Fill();
  bool filled_ = false;
};

}  // namespace game::promo
