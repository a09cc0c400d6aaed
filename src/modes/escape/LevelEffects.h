#pragma once
// The small outputs every escape level object shares: a pooled one-off effect at a point, a
// named sound through the audio service, a short vibration and an event on the bus.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace game::escape {

// Spawns `effect` from the template pool at `at` and hands it back once it has played.
engine::GameObject* SpawnEffect(engine::World& world, const engine::TemplateRef& effect,
                                engine::Vec2 at);
// One clip of the named sound now (nothing when sound effects are off).
void PlayShot(engine::World& world, std::string_view sound);
void Vibrate(engine::World& world, int milliseconds);
void Emit(engine::World& world, const char* event);

// The component of type T on a collider's object, or on the object of its body (a prisoner's
// or a liquid drop's child colliders report for the whole body).
template <class T>
T* OnBody(engine::Collider2D& c) {
  if (T* t = c.gameObject().GetComponent<T>()) return t;
  if (engine::GameObject* body = c.attachedBodyObject(); body && body != &c.gameObject())
    return body->GetComponent<T>();
  return nullptr;
}

}  // namespace game::escape
