/*
 * Each frame queries the physics world for colliders on the chosen layers and hands itself to each
 * ItemCollected found.
 */
#include "ui/Magnet.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "ui/ItemCollected.h"

namespace game {

void Magnet::Start() {
  // Each known layer sets one bit, so layers 3 and 5 give 8 + 32 = 40. Unknown names add nothing,
  // and a zero mask makes Update skip the query.
  mask_ = 0;
  for (const auto& name : layerItem) {
    int layer = world().layers().NameToLayer(name);
    if (layer >= 0)
      mask_ |= 1u << layer;
    else
      engine::Debug::LogError("Magnet on " + gameObject().name() + ": no layer named \"" + name +
                              "\"");
  }
}

void Magnet::Update() {
  auto* physics = engine::PhysicsWorld::Of(world());
  if (!physics || mask_ == 0) return;
  for (engine::Collider2D* c : physics->OverlapCircleAll(transform().position(), kRadius, mask_))
    if (auto* item = c->gameObject().GetComponent<ItemCollected>()) item->OnMagnet(*this);
}

}  // namespace game
