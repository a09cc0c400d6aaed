#include "shell/AbbrevationUtility.h"

#include <cstdlib>

namespace game::AbbrevationUtility {

std::string AbbreviateNumber(long long number) {
  struct Step {
    long long unit;
    const char* suffix;
  };
  static constexpr Step kSteps[] = {{1'000'000'000LL, "B"}, {1'000'000LL, "M"}, {1'000LL, "K"}};
  long long magnitude = number < 0 ? -number : number;
  for (const Step& s : kSteps) {
    if (magnitude < s.unit) continue;
    // Truncated, not rounded: a balance of 999 999 must not read as "1000.0K" or "1M".
    long long tenths = magnitude / (s.unit / 10);
    std::string out = number < 0 ? "-" : "";
    out += std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out + s.suffix;
  }
  return std::to_string(number);
}

}  // namespace game::AbbrevationUtility
