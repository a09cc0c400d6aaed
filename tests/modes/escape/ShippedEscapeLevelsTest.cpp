// Every shipped escape level passes the level checker: one car, prisoners to start with,
// switches that drive something, lasers that sweep the right way, a solution that wins through
// the real input path, a losing play that loses (from the fourth level on), and no win without
// a tap. One test per level, so the checks run side by side.
#include <gtest/gtest.h>

#include "EscapeCheck.h"
#include "LevelCheck.h"

namespace {

std::vector<std::string> Levels() {
  return levelcheck::ShippedLevels(levelcheck::EscapeCheck(), levelcheck::Options{});
}

class ShippedEscapeLevel : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ShippedEscapeLevel, PassesTheChecker) {
  levelcheck::Report report;
  levelcheck::EscapeCheck().checkLevel(GetParam(), levelcheck::Options{}, report);
  for (const auto& e : report.errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedEscapeLevel, ::testing::ValuesIn(Levels()),
                         [](const auto& info) {
                           return "Level_" + std::to_string(info.index + 1);
                         });

TEST(ShippedEscapeCampaign, EveryDefaultEscapeEntryIsShipped) {
  levelcheck::Options options;
  levelcheck::Campaign campaign;
  std::string error;
  ASSERT_TRUE(campaign.Load(options, error)) << error;
  levelcheck::Report report;
  levelcheck::EscapeCheck().checkCampaign(campaign, options, report);
  for (const auto& e : report.errors) ADD_FAILURE() << e;
  EXPECT_EQ(Levels().size(), 38u);
}

TEST(EscapePlays, MalformedPlaysAndTapsOnMissingObjectsAreNamed) {
  std::vector<levelcheck::EscapeTap> taps;
  std::string error;
  EXPECT_TRUE(levelcheck::ParseEscapePlay("1.5 tap Crate\n# a note\n\n3 tap Gate/Plank\n",
                                          "solution", taps, error));
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[1].path, "Gate/Plank");
  EXPECT_EQ(taps[1].line, 4);
  struct Bad {
    const char* text;
    const char* message;
  };
  for (Bad b : {Bad{"1 press Crate\n", "solution line 1"}, Bad{"soon tap Crate\n", "line 1"},
                Bad{"2 tap A\n1 tap B\n", "line 2: taps must come in time order"},
                Bad{"1 tap\n", "line 1"}}) {
    SCOPED_TRACE(b.text);
    taps.clear();
    EXPECT_FALSE(levelcheck::ParseEscapePlay(b.text, "solution", taps, error));
    EXPECT_NE(error.find(b.message), std::string::npos) << error;
  }
  // A tap on an object the level does not have is an error naming the play and the line.
  auto outcome =
      levelcheck::PlayEscape(levelcheck::Options{}, 1, {{2.0, "NoSuchCrate", 1}}, "solution");
  ASSERT_EQ(outcome.errors.size(), 1u);
  EXPECT_NE(outcome.errors[0].find("solution line 1"), std::string::npos) << outcome.errors[0];
  EXPECT_NE(outcome.errors[0].find("no object \"NoSuchCrate\""), std::string::npos);
  EXPECT_FALSE(outcome.won);
}
