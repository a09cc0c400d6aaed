// What the campaign asks of the racing mode, as the level checker sees it: a race in every
// background run, a template for every race reached, and no racing entries.
#include <gtest/gtest.h>

#include "RacingCheck.h"

TEST(RacingCampaignTest, EveryBackgroundRunNeedsAnEscapeEntryFollowedByAnother) {
  struct Case {
    const char* what;
    std::vector<std::string> lv;
    bool racingOn;
    std::vector<std::string> errorsMention;  // one per expected error
  };
  const Case cases[] = {
      {"four runs, a race in each",
       {"3-1-0", "2-1-0", "3-2-0", "2-2-1", "3-3-1", "2-3-2", "1-1-2", "2-4-3", "3-4-3"},
       true,
       {}},
      {"racing switched off: nothing to check", {"3-1-0", "3-2-1"}, false, {}},
      {"a run without an escape pair loses the later races",
       {"2-1-0", "3-1-0", "3-2-1", "3-3-1", "2-2-2", "3-4-2"},
       true,
       {"entries 3..4 (background 1)", "entries 5..6 (background 2)"}},
      {"escape after escape inserts nothing",
       {"2-1-0", "2-2-0", "2-3-0"},
       true,
       {"entries 1..3 (background 0)"}},
      {"a fifth race has no template",
       {"2-1-0", "3-1-0", "2-2-1", "3-2-1", "2-3-2", "3-3-2", "2-4-3", "3-4-3", "2-5-4", "3-5-4"},
       true,
       {"race 5 (before entry 10) has no template"}},
      {"a racing entry would repeat forever",
       {"2-1-0", "3-1-0", "5-1-0"},
       true,
       {"entry 3 \"5-1-0\" is a race"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    levelcheck::Campaign campaign{c.lv, c.racingOn};
    levelcheck::Report report;
    levelcheck::CheckRacingCampaign(campaign, {}, report);
    ASSERT_EQ(report.errors.size(), c.errorsMention.size())
        << (report.errors.empty() ? "" : report.errors[0]);
    for (size_t i = 0; i < c.errorsMention.size(); ++i)
      EXPECT_NE(report.errors[i].find(c.errorsMention[i]), std::string::npos) << report.errors[i];
  }
}
