/*
 * Pairs each collectible kind with a fixed number and a text name for reflection.
 */
#pragma once
// Kinds of in-level collectibles.

#include "engine/core/Reflection.h"

namespace game {

enum class eTypeItem { Coin = 0, Key = 1, Diamond = 2 };

// The unnamed argument only selects the overload.
inline const engine::EnumNames<eTypeItem>& NamesOf(eTypeItem) {
  static const engine::EnumNames<eTypeItem> n{
      {"Coin", eTypeItem::Coin}, {"Key", eTypeItem::Key}, {"Diamond", eTypeItem::Diamond}};
  return n;
}

}  // namespace game
