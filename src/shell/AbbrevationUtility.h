#pragma once
// The short form of a currency or star counter, so large balances fit their label.

#include <string>

namespace game::AbbrevationUtility {

// Below 1000 the plain number ("999", "-45"). From 1000 on, one decimal and a suffix K, M or
// B, the decimal dropped when it is zero and never rounded up past what is held: 1234 ->
// "1.2K", 1000 -> "1K", 1999 -> "1.9K", 12500000 -> "12.5M".
std::string AbbreviateNumber(long long number);

}  // namespace game::AbbrevationUtility
