/*
 * Keeps and draws the short-lived streaks of an air mover. Of finds or adds the component and
 * copies the template's look once; Emit drops finished streaks and adds new records stamped with
 * the world clock; Draw and flying work out progress from that same clock and change no record.
 * Until a look has been copied, Emit and Draw do nothing.
 */
#include "modes/balloon/WindStreaks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Affine2D.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/balloon/ForceRay.h"

namespace game::balloon {

WindStreaks& WindStreaks::Of(engine::Component& mover, const std::string& streakTemplate) {
  // An existing component is returned as it is: a later call with a different template name keeps
  // the first look.
  if (auto* streaks = mover.GetComponent<WindStreaks>()) return *streaks;
  auto& streaks = mover.gameObject().AddComponent<WindStreaks>();
  streaks.UseTemplate(streakTemplate);
  return streaks;
}

void WindStreaks::UseTemplate(const std::string& streakTemplate) {
  // The template stays the one place the streak's art is set: one copy is read and dropped.
  if (streakTemplate.empty() || !world().resources().Exists(streakTemplate)) return;
  engine::GameObject* sample = world().Instantiate(streakTemplate);
  if (!sample) return;
  sample->SetActive(false);
  if (auto* look = sample->GetComponent<engine::SpriteRenderer>()) {
    sprite = look->sprite;
    size = look->size;
    color = look->color;
    sortingLayer = look->sortingLayer;
    sortingOrder = look->sortingOrder;
    hasLook_ = true;
  }
  sample->Destroy();
}

void WindStreaks::Emit(const std::vector<engine::Ref<ForceRay>>& rays, bool outwards) {
  if (!hasLook_) return;
  double now = time().time;
  // Finished streaks are erased only here, so the list can hold some between calls; Draw and
  // flying pass over them by time.
  std::erase_if(streaks_, [now](const Streak& s) { return now - s.start >= s.seconds; });
  auto& random = world().random();
  for (const auto& ref : rays) {
    const ForceRay* ray = ref.Get();
    if (!ray) continue;
    engine::Vec2 from = outwards ? ray->origin() : ray->endPos;
    engine::Vec2 to = outwards ? ray->endPos : ray->origin();
    float distance = engine::Vec2::Distance(from, to);
    // A ray 5 units long gives 0.5 seconds times the random factor, so streaks over equal rays
    // travel at different speeds. Results of zero are skipped below, which also keeps the division
    // in Draw valid.
    float seconds = distance / kSpeedDivisor * random.value();
    // A ray that found nothing yet has no length to show.
    if (distance < kShortest || seconds <= 0) continue;
    engine::Vec2 d = to - from;
    Streak s;
    s.from = from;
    s.to = to;
    s.start = now;
    s.seconds = seconds;
    // Streaks are drawn lying along x: turn them along the ray (vertical fans).
    s.rotation = std::atan2(d.y, d.x) * 57.29578f;
    s.length = random.Range(0.375f, 0.75f);
    streaks_.push_back(s);
  }
}

int WindStreaks::flying() const {
  double now = time().time;
  return int(std::count_if(streaks_.begin(), streaks_.end(),
                           [now](const Streak& s) { return now - s.start < s.seconds; }));
}

void WindStreaks::Draw(engine::Renderer& renderer) {
  if (streaks_.empty() || !hasLook_) return;
  double now = time().time;
  // Streaks fly in the mover's room: a mirrored room mirrors them too.
  engine::Transform* room = transform().parent();
  engine::Vec2 roomScale = room ? room->lossyScale() : engine::Vec2{1, 1};
  engine::SortKey key = Key(renderer);
  for (const Streak& s : streaks_) {
    // Progress from 0 to 1: 0.1 seconds into a 0.4 second streak gives 0.25, a quarter of the way
    // along.
    float t = float((now - s.start) / s.seconds);
    if (t < 0 || t >= 1) continue;
    engine::Vec2 at = s.from + (s.to - s.from) * t;
    // Only the drawn size takes the room's scale; position and angle stay as Emit stored them.
    auto m = engine::Affine2D::TRS(at, s.rotation, {s.length * roomScale.x, 0.5f * roomScale.y});
    renderer.DrawSpriteSized(sprite, m, size, color, key);
  }
}

}  // namespace game::balloon
