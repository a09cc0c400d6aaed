// ParseDouble for the browser build, whose C++ library reads no floating point with
// from_chars. strtod accepts more (leading spaces, hexadecimal, "infinity"), so the text is
// held to what from_chars takes first: digits, one sign, a point and an exponent.
#include "engine/core/Numbers.h"

#include <cstdlib>
#include <string>

namespace engine {

std::optional<double> ParseDouble(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      return std::nullopt;
  std::string copy(text);
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace engine
