#pragma once
// One sector label of the lucky wheel: the prize's icon and its amount.

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game::rewards {

class ItemSpin : public engine::Component {
 public:
  engine::Ref<engine::Image> iconItem;
  engine::Ref<engine::Text> amount;

  void SetData(const std::string& sprite, const std::string& text, bool showtext);
  bool CheckReferences(std::string& field, std::string& message) const override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("iconItem", &ItemSpin::iconItem);
    b.Field("amount", &ItemSpin::amount);
  }
};

}  // namespace game::rewards
