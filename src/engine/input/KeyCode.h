#pragma once
// Keyboard keys the game reads. Escape is the phone's back key on the desktop.

#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  Count
};

// "Escape", "LeftArrow", "A", "Alpha1", "F5" ...; "Left"/"Right"/"Up"/"Down" and "Back" are
// accepted as aliases when parsing. Unknown names give KeyCode::None.
std::string_view KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);

}  // namespace engine
