// The first entries of the shipped campaign played as a new player plays them: from a fresh
// player folder, each level by its recorded solution through the real input path, the popups'
// buttons, the first race, the first city area's notice and a visit to the city, one loss and
// retry, and a relaunch on the same folder — with the progress checked after every level, the
// daily reward offered once,
// the analytics file's start and retry events at the end. (tools/campaign_run plays the whole
// campaign.)
#include <algorithm>

#include <gtest/gtest.h>

#include "CampaignRun.h"

TEST(CampaignRunTest, TheFirstEntriesPlayThroughWithProgressAsTheRulesGive) {
  campaign_run::RunOptions o;
  o.entries = 8;       // the first race comes before entry 7
  o.restartEvery = 4;  // the app closes after entry 4 and starts again
  o.lossEvery = 7;     // the first entry from 7 on with a losing play is lost, then retried
  std::string log;
  o.log = [&log](const std::string& line) { log += line + "\n"; };
  campaign_run::RunResult r = campaign_run::Run(o);
  std::string errors;
  for (const auto& e : r.errors) errors += e + "\n";
  ASSERT_TRUE(r.ok()) << errors << "\n" << log;
  EXPECT_EQ(r.entriesWon, 8);
  EXPECT_EQ(r.racesWon, 1) << log;
  EXPECT_EQ(r.retries, 1) << log;
  EXPECT_EQ(r.launches, 2) << log;
  EXPECT_EQ(r.areaVisits, 1) << "the first area opens at entry 5\n" << log;
  auto pressed = [&](const std::string& button) {
    return std::find(r.popups.begin(), r.popups.end(), button) != r.popups.end();
  };
  for (const char* button : {"WinPopup/NextBtn", "LotteryPopup/NextButton", "NoticePopup/OkButton",
                             "LosePopup/RetryBtn"})
    EXPECT_TRUE(pressed(button)) << button << "\n" << log;
}
