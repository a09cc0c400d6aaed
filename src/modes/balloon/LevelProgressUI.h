#pragma once
// A row of room ticks that shows only the tick of the room the typed event ActiveRoom names.

#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace game::balloon {

class LevelProgressUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> imgCheck;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowOnly(int index);

  template <class B>
  static void Reflect(B& b) {
    b.Field("imgCheck", &LevelProgressUI::imgCheck);
  }

 private:
  uint64_t listener_ = 0;
};

}  // namespace game::balloon
