#pragma once
// A piece of a level's layout built from a part template (a wall, a ledge, a floor, a chamber,
// a pipe): one authored size fits its collider and its picture, and a chamber or pipe lays its
// sides ("Left", "Right", "Bottom", "Top", whichever it has) out along its edges, `thickness`
// thick; a floor's "Grass" strip lies along its top. A level file then reads as parts, positions
// and sizes.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::pinpull {

class LevelPart : public engine::Component {
 public:
  engine::Vec2 size{1, 1};
  float thickness = 0.2f;

  static constexpr float kGrassHeight = 0.18f;
  static constexpr float kGrassInset = 0.02f;  // below the top edge

  void Awake() override;
  std::optional<engine::FieldProblem> Problem() const;

  template <class B>
  static void Reflect(B& b) {
    b.Field("size", &LevelPart::size);
    b.Field("thickness", &LevelPart::thickness);
    b.Check([](const LevelPart& p) { return p.Problem(); });
  }
};

}  // namespace game::pinpull
