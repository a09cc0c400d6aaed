#include "modes/balloon/WindStreaks.h"

#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/kit/ObjectPoolExtensions.h"
#include "modes/balloon/ForceRay.h"

namespace game::balloon {

void WindStreaks::Emit(engine::World& world, const std::string& streakTemplate,
                       engine::Transform* parent, const std::vector<engine::Ref<ForceRay>>& rays,
                       bool outwards) {
  if (streakTemplate.empty()) return;
  auto& random = world.random();
  for (const auto& ref : rays) {
    const ForceRay* ray = ref.Get();
    if (!ray) continue;
    engine::Vec2 from = outwards ? ray->origin() : ray->endPos;
    engine::Vec2 to = outwards ? ray->endPos : ray->origin();
    float distance = engine::Vec2::Distance(from, to);
    float seconds = distance / kSpeedDivisor * random.value();
    // A ray that found nothing yet has no length to show.
    if (distance < kShortest || seconds <= 0) continue;
    // Streaks come and go five times a second per ray: they are pooled, not rebuilt.
    engine::GameObject* streak =
        engine::ObjectPoolExtensions::Spawn(world, streakTemplate, parent, from);
    if (!streak) return;
    // Streaks are drawn lying along x: turn them along the ray (vertical fans).
    engine::Vec2 d = to - from;
    if (d.SqrLength() > 0) streak->transform().SetRotation(std::atan2(d.y, d.x) * 57.29578f);
    streak->transform().SetLocalScale({random.Range(0.375f, 0.75f), 0.5f});
    engine::Ref<engine::GameObject> life = streak;
    engine::tween::Move(streak->transform(), to, seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([life] {
          if (auto* s = life.Get()) engine::ObjectPoolExtensions::Recycle(*s);
        });
  }
}

}  // namespace game::balloon
