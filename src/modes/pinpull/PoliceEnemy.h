#pragma once
// A police officer with a baton, an electric baton or a gun (drawn at random when the level
// starts). He runs to the hero or to a dog he sees and strikes; an armed hero strikes first.

#include "modes/pinpull/EnemyPinPullBase.h"

namespace game::pinpull {

class PoliceEnemy : public EnemyPinPullBase {
 public:
  void SetupStart() override;
  void Idle() override;
  void AudioDead(TypeEnemyPinPullDie cause) override;
  void Attack() override;
  void Raycast() override;
  void OnContact(engine::Collider2D& other) override;

  // "baton", "electric" or "gun" after weaponType.
  std::string WeaponName() const;
  // 0 baton, 1 electric baton, 2 gun; anything else is a baton.
  int WeaponIndex() const;

  template <class B>
  static void Reflect(B& b) {
    EnemyPinPullBase::Reflect(b);
  }

 protected:
  void SetRunAnimation() override;
  bool AcceptsSighting(engine::GameObject& hit) const override;

 private:
  void OnAttackEvent();
};

}  // namespace game::pinpull
