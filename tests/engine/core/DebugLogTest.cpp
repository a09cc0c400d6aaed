// Log lines carry texts from outside (content, the player folder, the network): bytes that
// could cut a line short or confuse a terminal are written escaped, everything else as it is.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"

using namespace engine;

TEST(DebugLog, NulControlAndInvalidBytesAreEscaped) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain text, é and 漢字 stay", "plain text, é and 漢字 stay"},
      {"tab\tand\nnewline stay", "tab\tand\nnewline stay"},
      {std::string("cut\0here", 8), "cut\\x00here"},
      {"bell\a and escape\x1b[31m", "bell\\x07 and escape\\x1B[31m"},
      {"delete\x7f", "delete\\x7F"},
      {"broken \xC3 byte", "broken \\xC3 byte"},
      {"overlong \xC0\xAF slash", "overlong \\xC0\\xAF slash"},
      {"lone \x80 continuation, then é", "lone \\x80 continuation, then é"},
      {"truncated \xE6\xBC", "truncated \\xE6\\xBC"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Debug::SetEchoToStderr(false);
    Debug::LogError(c.in);
    Debug::SetEchoToStderr(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, c.out);
  }
}
