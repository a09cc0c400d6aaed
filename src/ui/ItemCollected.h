#pragma once
// A coin, key or diamond placed in a level. The player takes it by touching it, or a magnet
// draws it in; each pickup pays out, is remembered in the progress store's collected-item list
// (so a retried level does not offer it again) and leaves an effect behind.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "ui/eTypeItem.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Magnet;

class ItemCollected : public engine::Component {
 public:
  // The layer of the player's collecting collider: an item touching it flies in.
  static constexpr int kCollectorLayer = 16;
  static constexpr float kArriveDistance = 0.2f;
  static constexpr float kTweenSecondsPerUnit = 0.025f;

  // Set per level in the template; made unique across kinds when the item is created.
  int ID = 0;
  eTypeItem typeItem = eTypeItem::Coin;
  bool isActivation = false;
  engine::TemplateRef vfx_CoinGet;
  engine::Ref<engine::Transform> target;
  float speed = 1;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // A magnet found this item: it stops taking part in physics and flies to the magnet.
  void OnMagnet(Magnet& magnet);
  // Pays out, remembers the item, leaves the effect and destroys the item.
  void Collect();

  template <class B>
  static void Reflect(B& b) {
    b.Field("ID", &ItemCollected::ID);
    b.Field("eTypeItem", &ItemCollected::typeItem);
    b.Field("vfx_CoinGet", &ItemCollected::vfx_CoinGet);
    b.Field("target", &ItemCollected::target);
    b.Field("speed", &ItemCollected::speed);
  }

 private:
  void Contact(engine::GameObject& other, bool trigger);
  void StopPhysics();

  engine::Ref<engine::Collider2D> collider_;
  engine::Ref<engine::Rigidbody2D> body_;
  bool collected_ = false;
};

}  // namespace game
