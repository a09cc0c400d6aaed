/*
 * Gives the two icon kinds their text names through one table, built on first use and shared by
 * later calls.
 */
#pragma once
// Which icon a reminder notification carries.

#include "engine/core/Reflection.h"

namespace game::promo {

enum class NotificationIconType { LargeIcon = 0, SmallIcon = 1 };

// The argument's value is ignored; its type alone picks this overload.
inline const engine::EnumNames<NotificationIconType>& NamesOf(NotificationIconType) {
  static const engine::EnumNames<NotificationIconType> n{
      {"LargeIcon", NotificationIconType::LargeIcon},
      {"SmallIcon", NotificationIconType::SmallIcon}};
  return n;
}

}  // namespace game::promo
