#pragma once
// A line across the road that reacts to the player's car: the finish (PlayerWin) ends the race
// as won; PlayerMove marks a point on the way and does nothing.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game::racing {

enum class TriggerRacingType { PlayerMove = 0, PlayerWin = 1 };

inline const engine::EnumNames<TriggerRacingType>& NamesOf(TriggerRacingType) {
  static const engine::EnumNames<TriggerRacingType> n{{"PlayerMove", TriggerRacingType::PlayerMove},
                                                      {"PlayerWin", TriggerRacingType::PlayerWin}};
  return n;
}

class TriggerRacing : public engine::Component {
 public:
  TriggerRacingType racingType = TriggerRacingType::PlayerMove;

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  template <class B>
  static void Reflect(B& b) {
    b.Field("racingType", &TriggerRacing::racingType);
  }
};

}  // namespace game::racing
