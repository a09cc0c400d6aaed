#pragma once
// Tokens of the attribution events; each event has one per mobile platform and the game sends
// the Android one. Only the first open is reported.

namespace game::AttributionEventToken {

struct Token {
  const char* android;
  const char* ios;
};

inline constexpr Token FirstOpen{"fo7k2m", "fo3q9x"};

}  // namespace game::AttributionEventToken
