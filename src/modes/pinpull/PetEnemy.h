#pragma once
// A dog: it runs to the hero or to meat it sees, lunges and bites the hero, and once it has
// eaten meat it stays happy and ignores everything for the rest of the level.

#include "modes/pinpull/EnemyPinPullBase.h"

namespace game::pinpull {

class PetEnemy : public EnemyPinPullBase {
 public:
  bool haveMeat = false;

  // How long the lunge onto the hero takes, and the sorting order it is drawn with.
  static constexpr float kLungeSeconds = 0.25f;
  static constexpr int kLungeOrder = 14;

  void Idle() override;
  void AudioDead(TypeEnemyPinPullDie cause) override;
  void Attack() override;
  void Raycast() override;
  void OnContact(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    EnemyPinPullBase::Reflect(b);
  }

 protected:
  void SetRunAnimation() override;
  bool AcceptsSighting(engine::GameObject& hit) const override;

 private:
  engine::Routine Lunge(engine::Vec2 to);
};

}  // namespace game::pinpull
