#pragma once
// One box of the key chest: closed until a key opens it, then it pays coins or the chest's best
// prize (a skin or a car), shown where the box stood.

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game::rewards {

class GiftBox : public engine::Component {
 public:
  static constexpr int kMinCoins = 50, kMaxCoins = 149;
  static constexpr float kEffectAfterSeconds = 0.6f;

  engine::Ref<engine::Button> button;              // the box takes the key
  engine::Ref<engine::SkeletonAnimation> boxAnim;  // "idle", "open"
  engine::Ref<engine::GameObject> rewardObj;       // coins; its first child is the amount
  engine::Ref<engine::GameObject> bestRewardObj;   // best prize; its first child the picture
  engine::Ref<engine::GameObject> rewardEffect;

  bool canOpen = true;
  int skinReward = -1;  // the best prize won here, or -1
  bool rewardIsSkin = true;
  int coinReward = 0;

  bool CheckReferences(std::string& field, std::string& message) const override;

  // Closed again, as a chest opens.
  void Reset();
  // Opens with coins (50..149, drawn here).
  void Collect();
  // Opens with the best prize: skin `id` or, with isSkin false, car `id`.
  void Collect(int id, bool isSkin);

  template <class B>
  static void Reflect(B& b) {
    b.Field("button", &GiftBox::button);
    b.Field("boxAnim", &GiftBox::boxAnim);
    b.Field("rewardObj", &GiftBox::rewardObj);
    b.Field("bestRewardObj", &GiftBox::bestRewardObj);
    b.Field("rewardEffect", &GiftBox::rewardEffect);
  }

 private:
  void Open(bool best);
  void Reveal(bool best);
};

}  // namespace game::rewards
