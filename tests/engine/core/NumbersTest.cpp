// Numbers from text: the whole text is the number, or there is none.
#include <gtest/gtest.h>

#include "engine/core/Numbers.h"

using engine::ParseDouble;
using engine::ParseInt;

// Runs tables of texts through ParseInt and ParseDouble and compares each result with an optional,
// where an empty one means refusal. Text before or after the number refuses the whole.
TEST(NumbersTest, WholeNumbersAreDigitsWithAnOptionalMinusAndFitTheirType) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"0", 0},     {"42", 42},  {"-7", -7},  {"2147483647", 2147483647},
      {"", {}},     {"-", {}},   {" 1", {}},  {"1 ", {}},
      {"+1", {}},   {"1.5", {}}, {"12a", {}}, {"2147483648", {}},
      {"0x10", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt<int>(c.text), c.value) << '"' << c.text << '"';
  // One more than the largest int: refused above for int, accepted here, so the range follows the
  // template type.
  EXPECT_EQ(ParseInt<int64_t>("2147483648"), int64_t{2147483648});
}

TEST(NumbersTest, DecimalNumbersAreFiniteAndWhole) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // A leading plus is accepted here but not by ParseInt, and 1e999 is refused rather than turned
  // into infinity.
  const Case cases[] = {
      {"3", 3},    {"-0.25", -0.25}, {"1e-3", 1e-3}, {"+2", 2},  {".5", 0.5},
      {"", {}},    {"+", {}},        {"+-1", {}},    {"1.", 1},  {"inf", {}},
      {"nan", {}}, {"1e999", {}},    {" 1", {}},     {"1 ", {}}, {"1,5", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
}
