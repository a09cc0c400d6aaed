#pragma once
// Numbers read from text (the command line, input scripts, stored lists, remote values, file
// names, version texts). The whole text must be the number, with no spaces around it, or
// there is no value: one reader, so every part of the game agrees on what a number is.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// Decimal digits with an optional leading '-', in the range of Int.
template <class Int>
std::optional<Int> ParseInt(std::string_view text) {
  static_assert(std::is_integral_v<Int>);
  Int value{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
  return value;
}

// A finite decimal number ("3", "-0.25", "1e-3", "+2"); infinities and NaN are refused.
// (Numbers.cpp; the browser build's C++ library has no from_chars for floating point, so it
// reads them in web/Numbers.cpp under the same rules.)
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
