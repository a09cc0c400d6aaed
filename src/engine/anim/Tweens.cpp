/*
 * Builds the tweens that animate transforms, plain values and sequences, and passes kill requests
 * on to the world's TweenService. Apart from sequences, a core gets two closures: `capture`
 * settles the change when the tween really starts, and `apply` writes the value for an eased
 * progress. Where start or end is only known then, both closures hold the same heap value, so
 * `capture` has to run before `apply`. Settings chained onto the returned handle, such as
 * SetRelative, still count because they are read at that later moment.
 */
#include "engine/anim/Tweens.h"

#include <cmath>

namespace engine::tween {

namespace {

float Dist(float a, float b) { return std::fabs(b - a); }
float DistVec(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }

template <class V, class Get, class Set, class D>
Tween OfTransform(Transform& t, Get get, Set set, D distance, V to, float duration) {
  // The closures keep this raw pointer, which does not hold the transform alive. The lifetime
  // token passed along with it is what stops the tween before the pointer dangles.
  Transform* p = &t;
  return Make<V>(
      t.gameObject().world(), p, &t.gameObject(), t.LifetimeToken(), true,
      [p, get] { return get(*p); }, [p, set](V v) { set(*p, v); }, distance, to, duration);
}

Tween MakeJump(Transform& t, Vec2 to, float height, int jumps, float duration, bool local) {
  Transform* p = &t;
  auto from = std::make_shared<Vec2>();
  auto end = std::make_shared<Vec2>(to);
  auto core = std::make_shared<TweenCore>();
  core->target = p;
  core->owner = &t.gameObject();
  core->life = t.LifetimeToken();
  core->hasLife = true;
  core->duration = duration;
  core->ease = Ease::Linear;  // the hops carry the feel; the ground track runs steadily
  // Start and end are settled here, not at creation, so a jump with a delay or later in a sequence
  // leaves from wherever the transform is by then.
  core->capture = [p, from, end, to, local](const TweenCore& c) {
    *from = local ? p->localPosition() : p->position();
    *end = c.relative ? *from + to : to;
    // Only the straight ground distance counts; a speed-based jump takes no extra time for its
    // height or number of hops.
    return Vec2::Distance(*from, *end);
  };
  // Zero or negative counts become one hop; with 0 the fraction below would stay 0 and the jump
  // would be a flat slide.
  int hops = jumps < 1 ? 1 : jumps;
  core->apply = [p, from, end, height, hops, local](float e) {
    Vec2 pos = Vec2::Lerp(*from, *end, e);
    // Each hop is a parabola that rises to `height` and lands at the end of its share.
    float f = e * static_cast<float>(hops);
    // Keeps the fraction within the current hop. With 2 hops, e = 0.25 gives f = 0.5 and 4 * 0.5 *
    // 0.5 = 1, the full height; e = 0.5 gives f = 1, which wraps to 0, a landing.
    f -= std::floor(f);
    // An ease that overshoots would otherwise begin another hop past the end: with 2 hops, e = 1.1
    // leaves f = 0.2.
    if (e >= 1) f = 0;
    pos.y += height * 4 * f * (1 - f);
    if (local)
      p->SetLocalPosition(pos);
    else
      p->SetPosition(pos);
  };
  // The handle returned below is weak, so the service's reference is what keeps the core alive.
  TweenService::Of(t.gameObject().world()).Add(core);
  return Tween(core);
}

Tween MakeRotate(Transform& t, float degrees, float duration, bool local) {
  Transform* p = &t;
  auto from = std::make_shared<float>();
  auto delta = std::make_shared<float>();
  auto core = std::make_shared<TweenCore>();
  core->target = p;
  core->owner = &t.gameObject();
  core->life = t.LifetimeToken();
  core->hasLife = true;
  core->duration = duration;
  // An absolute angle is turned into the shortest signed change, while a relative one is used as
  // given, so 720 makes two full turns.
  core->capture = [p, from, delta, degrees, local](const TweenCore& c) {
    *from = local ? p->localRotation() : p->rotation();
    *delta = c.relative ? degrees : Mathf::DeltaAngle(*from, degrees);
    return *delta;
  };
  core->apply = [p, from, delta, local](float e) {
    // The angle is not wrapped: going from 350 to 10 the change is 20, and halfway this writes
    // 360.
    float r = *from + *delta * e;
    if (local)
      p->SetLocalRotation(r);
    else
      p->SetRotation(r);
  };
  TweenService::Of(t.gameObject().world()).Add(core);
  return Tween(core);
}

}  // namespace

Tween Move(Transform& t, Vec2 to, float duration) {
  return OfTransform<Vec2>(
      t, [](Transform& x) { return x.position(); }, [](Transform& x, Vec2 v) { x.SetPosition(v); },
      DistVec, to, duration);
}
Tween MoveX(Transform& t, float x, float duration) {
  return OfTransform<float>(
      t, [](Transform& a) { return a.position().x; },
      [](Transform& a, float v) {
        // y is read afresh on each write instead of being captured, so a MoveY or other code can
        // change it while this tween runs.
        a.SetPosition({v, a.position().y});
      },
      Dist, x, duration);
}
Tween MoveY(Transform& t, float y, float duration) {
  return OfTransform<float>(
      t, [](Transform& a) { return a.position().y; },
      [](Transform& a, float v) {
        a.SetPosition({a.position().x, v});
      },
      Dist, y, duration);
}
Tween LocalMove(Transform& t, Vec2 to, float duration) {
  return OfTransform<Vec2>(
      t, [](Transform& x) { return x.localPosition(); },
      [](Transform& x, Vec2 v) { x.SetLocalPosition(v); }, DistVec, to, duration);
}
Tween LocalMoveX(Transform& t, float x, float duration) {
  return OfTransform<float>(
      t, [](Transform& a) { return a.localPosition().x; },
      [](Transform& a, float v) {
        a.SetLocalPosition({v, a.localPosition().y});
      },
      Dist, x, duration);
}
Tween LocalMoveY(Transform& t, float y, float duration) {
  return OfTransform<float>(
      t, [](Transform& a) { return a.localPosition().y; },
      [](Transform& a, float v) {
        a.SetLocalPosition({a.localPosition().x, v});
      },
      Dist, y, duration);
}
Tween Rotate(Transform& t, float degrees, float duration) {
  return MakeRotate(t, degrees, duration, false);
}
Tween LocalRotate(Transform& t, float degrees, float duration) {
  return MakeRotate(t, degrees, duration, true);
}
Tween Scale(Transform& t, Vec2 to, float duration) {
  return OfTransform<Vec2>(
      t, [](Transform& x) { return x.localScale(); },
      [](Transform& x, Vec2 v) { x.SetLocalScale(v); }, DistVec, to, duration);
}
// With SetRelative the number is added to both axes: a scale of {1, 2} and 0.5 end at {1.5, 2.5}.
Tween Scale(Transform& t, float uniform, float duration) {
  return Scale(t, Vec2{uniform, uniform}, duration);
}
Tween ScaleX(Transform& t, float x, float duration) {
  return OfTransform<float>(
      t, [](Transform& a) { return a.localScale().x; },
      [](Transform& a, float v) {
        a.SetLocalScale({v, a.localScale().y});
      },
      Dist, x, duration);
}
Tween ScaleY(Transform& t, float y, float duration) {
  return OfTransform<float>(
      t, [](Transform& a) { return a.localScale().y; },
      [](Transform& a, float v) {
        a.SetLocalScale({a.localScale().x, v});
      },
      Dist, y, duration);
}
Tween Jump(Transform& t, Vec2 to, float height, int jumps, float duration) {
  return MakeJump(t, to, height, jumps, duration, false);
}
Tween LocalJump(Transform& t, Vec2 to, float height, int jumps, float duration) {
  return MakeJump(t, to, height, jumps, duration, true);
}

Tween Value(World& world, float from, float to, float duration, std::function<void(float)> set,
            const Component* owner) {
  auto core = std::make_shared<TweenCore>();
  // Without an owner `hasLife` stays false and the target counts as alive for ever, so whatever
  // `set` refers to must outlive the tween.
  if (owner) {
    core->target = owner;
    core->owner = &owner->gameObject();
    core->life = owner->LifetimeToken();
    core->hasLife = true;
  }
  core->duration = duration;
  auto end = std::make_shared<float>(to);
  // The start is the given number, not a value read back. A relative tween from 10 to 5 therefore
  // ends at 15.
  core->capture = [from, to, end](const TweenCore& c) {
    *end = c.relative ? from + to : to;
    return *end - from;
  };
  core->apply = [from, end, set = std::move(set)](float e) {
    // Delay passes no setter; its tween runs its time without writing anything.
    if (set) set(from + (*end - from) * e);
  };
  TweenService::Of(world).Add(core);
  return Tween(core);
}

Tween Value(World& world, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set,
            const Component* owner) {
  auto core = std::make_shared<TweenCore>();
  if (owner) {
    core->target = owner;
    core->owner = &owner->gameObject();
    core->life = owner->LifetimeToken();
    core->hasLife = true;
  }
  core->duration = duration;
  core->capture = [from, to](const TweenCore&) { return Vec2::Distance(from, to); };
  core->apply = [from, to, set = std::move(set)](float e) {
    // Progress outside 0..1 is not clamped, so a back ease at 1.1 on the way from {0, 0} to {10,
    // 0} hands out {11, 0}.
    if (set) set(from + (to - from) * e);
  };
  TweenService::Of(world).Add(core);
  return Tween(core);
}

Tween Delay(World& world, float seconds, const Component* owner) {
  return Value(world, 0, 1, seconds, nullptr, owner).SetEase(Ease::Linear);
}

Sequence NewSequence(World& world, const Component* owner) {
  auto core = std::make_shared<TweenCore>();
  core->isSequence = true;
  // Replaces the default OutQuad, which would bend the timeline itself and shift when items start.
  core->ease = Ease::Linear;
  if (owner) {
    core->target = owner;
    core->owner = &owner->gameObject();
    core->life = owner->LifetimeToken();
    core->hasLife = true;
  }
  TweenService::Of(world).Add(core);
  return Sequence(core);
}

int Kill(const Transform& t, bool complete) {
  // The address is the key, the same one the transform builders above store as `target`.
  return TweenService::Of(t.gameObject().world()).Kill(&t, complete);
}
int Kill(const Component& c, bool complete) {
  return TweenService::Of(c.world()).Kill(&c, complete);
}
int Kill(const GameObject& go, bool complete) {
  // Matches by owning object instead of target, so one call reaches tweens of the transform and of
  // the components alike.
  return TweenService::Of(go.world()).KillOwner(go, complete);
}
int KillById(World& world, const std::string& id, bool complete) {
  return TweenService::Of(world).KillById(id, complete);
}

}  // namespace engine::tween
