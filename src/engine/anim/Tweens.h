#pragma once
// The tween functions game code calls: moves, rotations, scales, jumps, value tweens, fades,
// fills and camera sizes. Each returns a Tween handle for chaining settings.
// Fades and fills work on any component that offers the matching accessor pair
// (alpha()/SetAlpha, color()/SetColor, fillAmount()/SetFillAmount,
// orthographicSize()/SetOrthographicSize): sprites, UI images, texts, canvas groups,
// skeletons and cameras all do.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::tween {

// Builds and registers a tween of a value of type V between a captured start and `to`.
// `get` reads the current value, `set` writes one; `distance` measures a change (speed-based).
template <class V, class Get, class Set, class Dist>
Tween Make(World& world, const void* target, const GameObject* owner,
           std::weak_ptr<const void> life, bool hasLife, Get get, Set set, Dist distance, V to,
           float duration) {
  struct Span {
    V from{}, to{};
  };
  auto span = std::make_shared<Span>();
  span->to = to;
  auto core = std::make_shared<TweenCore>();
  core->target = target;
  core->owner = owner;
  core->life = std::move(life);
  core->hasLife = hasLife;
  core->duration = duration;
  core->capture = [span, get, distance, to](const TweenCore& c) {
    span->from = get();
    span->to = c.relative ? span->from + to : to;
    return distance(span->from, span->to);
  };
  core->apply = [span, set](float e) { set(span->from + (span->to - span->from) * e); };
  TweenService::Of(world).Add(core);
  return Tween(core);
}

// A tween whose target is a component (fades, fills, camera size).
template <class V, class C, class Get, class Set>
Tween OfComponent(C& component, Get get, Set set, V to, float duration) {
  C* c = &component;
  return Make<V>(
      component.world(), c, &component.gameObject(), component.LifetimeToken(), true,
      [c, get] { return get(*c); }, [c, set](V v) { set(*c, v); },
      [](V a, V b) {
        if constexpr (std::is_same_v<V, Vec2>)
          return Vec2::Distance(a, b);
        else
          return static_cast<float>(b > a ? b - a : a - b);
      },
      to, duration);
}

// ---- transforms ----
Tween Move(Transform& t, Vec2 to, float duration);
Tween MoveX(Transform& t, float x, float duration);
Tween MoveY(Transform& t, float y, float duration);
Tween LocalMove(Transform& t, Vec2 to, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
// Rotation about z in degrees, the short way round (like turning a handle to an angle).
Tween Rotate(Transform& t, float degrees, float duration);
Tween LocalRotate(Transform& t, float degrees, float duration);
Tween Scale(Transform& t, Vec2 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);
Tween ScaleX(Transform& t, float x, float duration);
Tween ScaleY(Transform& t, float y, float duration);
// Moves to `to` in `jumps` hops of `height` (world space).
Tween Jump(Transform& t, Vec2 to, float height, int jumps, float duration);
Tween LocalJump(Transform& t, Vec2 to, float height, int jumps, float duration);

// ---- plain values ----
// Calls `set` with a value from `from` to `to`; bound to `owner` when given (it stops when
// the owner dies, and Kill(owner) stops it).
Tween Value(World& world, float from, float to, float duration, std::function<void(float)> set,
            const Component* owner = nullptr);
Tween Value(World& world, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set,
            const Component* owner = nullptr);
// A tween that only waits; with OnComplete it is a delayed call bound to `owner`.
Tween Delay(World& world, float seconds, const Component* owner = nullptr);

// ---- components with colour, alpha, fill or camera size ----
template <class C>
concept HasAlpha = requires(C& c) {
  { c.alpha() } -> std::convertible_to<float>;
  c.SetAlpha(1.0f);
};
template <class C>
concept HasColor = requires(C& c) {
  { c.color() } -> std::convertible_to<Color>;
  c.SetColor(Color{});
};

// Components whose colour is a plain field (SpriteRenderer).
template <class C>
concept HasColorField = requires(C& c) {
  { c.color } -> std::convertible_to<Color>;
  c.color = Color{};
};

// Fades the alpha of a sprite, image, text, canvas group or skeleton.
template <class C>
requires HasAlpha<C> || HasColor<C> || HasColorField<C> Tween Fade(C& c, float alpha,
                                                                   float duration) {
  if constexpr (HasColorField<C> && !HasAlpha<C> && !HasColor<C>) {
    return OfComponent<float>(
        c, [](C& x) { return static_cast<Color>(x.color).a; }, [](C& x, float a) { x.color.a = a; },
        alpha, duration);
  } else if constexpr (HasAlpha<C>) {
    return OfComponent<float>(
        c, [](C& x) { return static_cast<float>(x.alpha()); }, [](C& x, float a) { x.SetAlpha(a); },
        alpha, duration);
  } else {
    return OfComponent<float>(
        c, [](C& x) { return static_cast<Color>(x.color()).a; },
        [](C& x, float a) {
          Color col = x.color();
          col.a = a;
          x.SetColor(col);
        },
        alpha, duration);
  }
}

template <class C>
requires HasColor<C> || HasColorField<C> Tween ColorTo(C& c, Color to, float duration) {
  C* p = &c;
  auto from = std::make_shared<Color>();
  auto core = std::make_shared<TweenCore>();
  core->target = p;
  core->owner = &c.gameObject();
  core->life = c.LifetimeToken();
  core->hasLife = true;
  core->duration = duration;
  core->capture = [p, from](const TweenCore&) {
    if constexpr (HasColor<C>)
      *from = p->color();
    else
      *from = p->color;
    return 1.0f;
  };
  core->apply = [p, from, to](float e) {
    if constexpr (HasColor<C>)
      p->SetColor(Color::Lerp(*from, to, e));
    else
      p->color = Color::Lerp(*from, to, e);
  };
  TweenService::Of(c.world()).Add(core);
  return Tween(core);
}

template <class C>
requires requires(C& c) {
  c.fillAmount();
  c.SetFillAmount(1.0f);
}
Tween Fill(C& c, float to, float duration) {
  return OfComponent<float>(
      c, [](C& x) { return static_cast<float>(x.fillAmount()); },
      [](C& x, float v) { x.SetFillAmount(v); }, to, duration);
}

template <class C>
requires requires(C& c) {
  c.orthographicSize();
  c.SetOrthographicSize(1.0f);
}
Tween OrthoSize(C& c, float to, float duration) {
  return OfComponent<float>(
      c, [](C& x) { return static_cast<float>(x.orthographicSize()); },
      [](C& x, float v) { x.SetOrthographicSize(v); }, to, duration);
}

// ---- sequences and killing ----
Sequence NewSequence(World& world, const Component* owner = nullptr);

// Kills the tweens of a transform, a component or every tween of an object.
int Kill(const Transform& t, bool complete = false);
int Kill(const Component& c, bool complete = false);
int Kill(const GameObject& go, bool complete = false);
int KillById(World& world, const std::string& id, bool complete = false);

}  // namespace engine::tween
