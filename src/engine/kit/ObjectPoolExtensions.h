#pragma once
// Template pools for game code: Spawn returns an active instance of a template, reusing one
// given back with Recycle. One pool per world.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/kit/TemplatePool.h"

namespace engine {

class GameObject;
class Transform;
class World;

class ObjectPoolExtensions {
 public:
  // At the parent's position (the origin without a parent).
  static GameObject* Spawn(World& world, std::string_view resourcePath,
                           Transform* parent = nullptr);
  // At a world position and rotation, under `parent`.
  static GameObject* Spawn(World& world, std::string_view resourcePath, Transform* parent,
                           Vec2 position, float rotation = 0);
  // Spawns at a position with no parent.
  static GameObject* Spawn(World& world, std::string_view resourcePath, Vec2 position,
                           float rotation = 0) {
    return Spawn(world, resourcePath, nullptr, position, rotation);
  }
  // Hides the object and keeps it for reuse. An object that did not come from a pool is
  // destroyed instead, so it never lingers hidden.
  static void Recycle(GameObject& go);
  static TemplatePool& PoolOf(World& world);
};

}  // namespace engine
