/*
 * Gives static access to one template pool per world, kept in a subsystem that PoolOf adds on
 * first use. The spawning calls and Recycle go through PoolOf, so they share that pool.
 */
#include "engine/kit/ObjectPoolExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Holds the world's template pool.
struct ObjectPoolService : Subsystem {
  explicit ObjectPoolService(World& w) : pool(w) {}
  TemplatePool pool;
};
}  // namespace

TemplatePool& ObjectPoolExtensions::PoolOf(World& world) {
  if (auto* s = world.Get<ObjectPoolService>()) return s->pool;
  return world.AddSystem<ObjectPoolService>(world).pool;
}

GameObject* ObjectPoolExtensions::Spawn(World& world, std::string_view resourcePath,
                                        Transform* parent) {
  // The instance also takes the parent's rotation; without a parent it is 0.
  return PoolOf(world).Spawn(resourcePath, parent, parent ? parent->position() : Vec2{},
                             parent ? parent->rotation() : 0.0f);
}

GameObject* ObjectPoolExtensions::Spawn(World& world, std::string_view resourcePath,
                                        Transform* parent, Vec2 position, float rotation) {
  return PoolOf(world).Spawn(resourcePath, parent, position, rotation);
}

void ObjectPoolExtensions::Recycle(GameObject& go) {
  // The pool is looked up from the object's own world, so callers need not pass one.
  if (!PoolOf(go.world()).Recycle(go)) go.Destroy();
}

}  // namespace engine
