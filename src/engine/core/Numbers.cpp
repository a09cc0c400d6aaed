/*
 * Reads a whole text as one finite double, or returns no value.
 */
#include "engine/core/Numbers.h"

namespace engine {

std::optional<double> ParseDouble(std::string_view text) {
  // from_chars refuses a leading '+', so one is dropped; "+-2" keeps its plus and therefore fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace engine
