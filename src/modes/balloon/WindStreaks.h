#pragma once
// The wind streaks of an air mover: every kInterval seconds each ray sends a short-lived
// streak along its length, out from the mover or in towards it, so the player sees which
// way the air goes and how far it reaches.
//
// A streak is a few numbers, not an object: where it starts and ends, when it set off and how
// long it takes. Where it is follows from the clock, so nothing moves streaks frame by frame;
// they are placed when drawn (and a headless run never places them). Five a second per ray
// came and went as pooled objects with a tween each, which cost more than the wind itself.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "modes/balloon/ForceRay.h"

namespace game::balloon {

class WindStreaks : public engine::Drawable {
 public:
  static constexpr float kInterval = 0.2f;
  static constexpr float kSpeedDivisor = 10.0f;
  static constexpr float kShortest = 0.05f;

  // The look of a streak, taken from the sprite of its template (see UseTemplate).
  std::string sprite;
  engine::Vec2 size{1, 0.1f};
  engine::Color color = engine::Color::White();

  // The streaks of `mover`, added to it on first use with the look of `streakTemplate`.
  static WindStreaks& Of(engine::Component& mover, const std::string& streakTemplate);

  // One streak per ray: from the ray's origin to its end when `outwards`, else back from the
  // end to the origin.
  void Emit(const std::vector<engine::Ref<ForceRay>>& rays, bool outwards);
  // Streaks on their way now.
  int flying() const;
  void Draw(engine::Renderer& renderer) override;

 private:
  struct Streak {
    engine::Vec2 from, to;
    double start = 0;
    float seconds = 1;
    float rotation = 0;  // degrees, along the ray
    float length = 1;    // x scale of the sprite
  };
  void UseTemplate(const std::string& streakTemplate);
  bool hasLook_ = false;
  std::vector<Streak> streaks_;
};

}  // namespace game::balloon
