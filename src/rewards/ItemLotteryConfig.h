#pragma once
// One row of the lottery's prize table: how likely it is, what kind of prize, and the amounts
// one of which is drawn (for a skin row the amount is replaced by the best-prize skin).

#include <vector>

#include "engine/core/Reflection.h"

namespace game::rewards {

enum class TypeItemLottery { COIN = 0, TAPE = 1, SKIN = 2 };

inline const engine::EnumNames<TypeItemLottery>& NamesOf(TypeItemLottery) {
  static const engine::EnumNames<TypeItemLottery> n{{"COIN", TypeItemLottery::COIN},
                                                    {"TAPE", TypeItemLottery::TAPE},
                                                    {"SKIN", TypeItemLottery::SKIN}};
  return n;
}

struct ItemLotteryConfig {
  float rate = 0;  // weight of the draw; 0 is never drawn
  TypeItemLottery typeItemLottery = TypeItemLottery::COIN;
  std::vector<int> valueReward;

  template <class B>
  static void Reflect(B& b) {
    b.Field("rate", &ItemLotteryConfig::rate);
    b.Field("typeItemLottery", &ItemLotteryConfig::typeItemLottery);
    b.Field("valueReward", &ItemLotteryConfig::valueReward);
  }
};

}  // namespace game::rewards
