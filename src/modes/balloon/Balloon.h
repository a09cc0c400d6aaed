#pragma once
// The balloon that carries the character (or an enemy rider). It rises under the rig's
// constant force, never sinking and never climbing faster than kMaxRise; it waits at every
// checkpoint until the player taps the rig; spikes, bullets, fire and falling stones pop it
// unless it picked up a shield. A popped character balloon ends the level.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Collider2D;
struct Collision2D;
class GameObject;
}  // namespace engine

namespace game::balloon {

class Balloon : public engine::Component {
 public:
  static constexpr float kMaxRise = 2.0f;
  static constexpr float kReleaseDelay = 0.1f;
  // A stone hitting the balloon pops it only when it falls faster than this.
  static constexpr float kStoneSpeed = 0.5f;

  engine::Ref<engine::Rigidbody2D> rb2D;
  engine::Ref<engine::GameObject> ballStop;
  bool isStop = false;
  bool isEnemyBalloon = false;
  engine::Ref<engine::GameObject> rope;
  engine::Ref<engine::SkeletonAnimation> head;
  engine::Ref<engine::SkeletonAnimation> textWin;
  engine::Ref<engine::GameObject> shieldEffect;
  bool isShield = false;
  bool isConstraitX = false;
  bool isDie = false;
  engine::Ref<engine::GameObject> magnet;
  engine::Ref<engine::GameObject> magnetVFX;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void Death();
  void WinGame();
  void ActiveMagnet();
  // Waits here: the balloon stops until the player taps the rig.
  void Checkpoint();
  // Lets a stopped balloon rise again.
  void Release();

  template <class B>
  static void Reflect(B& b) {
    b.Field("rb2D", &Balloon::rb2D);
    b.Field("ballStop", &Balloon::ballStop);
    b.Field("isStop", &Balloon::isStop);
    b.Field("isEnemyBalloon", &Balloon::isEnemyBalloon);
    b.Field("rope", &Balloon::rope);
    b.Field("head", &Balloon::head);
    b.Field("textWin", &Balloon::textWin);
    b.Field("shieldEffect", &Balloon::shieldEffect);
    b.Field("isConstraitX", &Balloon::isConstraitX);
    b.Field("magnet", &Balloon::magnet);
    b.Field("magnetVFX", &Balloon::magnetVFX);
  }

 private:
  void ClampRise();
  engine::Routine ClampAfterEachStep();
  void Freeze();
  void Unfreeze();
  void ShowRoomBanner();
  bool TappedRig() const;
  bool frozen_ = false;
  bool authoredFreezeX_ = false, authoredFreezeY_ = false, authoredFreezeRotation_ = true;
};

}  // namespace game::balloon
