// The program's command line: good option sets parse, bad ones give a message pointing to
// --help and never exit the process.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

using app::ParseCommandLine;

// One long argument list covers many options at once, so a parser that consumes one value too many
// or too few shows up as wrong values further along. Values are separate arguments, not joined
// with an equals sign.
TEST(CommandLineTest, HeadlessRunOptionsParse) {
  auto r = ParseCommandLine({"--headless",
                             "--frames",
                             "120",
                             "--seed",
                             "9",
                             "--data-dir",
                             "/tmp/x",
                             "--screenshot",
                             "a.png",
                             "--screenshot-at",
                             "2.5",
                             "--screenshot",
                             "b.png",
                             "--ads",
                             "instant",
                             "--level",
                             "3-12",
                             "--size",
                             "720x1280",
                             "--safe-area",
                             "90,40",
                             "--analytics-url",
                             "http://127.0.0.1:9000/collect",
                             "--ad-outcomes",
                             "watched,closed,failed"});
  // Stops here on a parse error and prints it, since the options checked below would then mean
  // nothing.
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 9u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  // The size must hold before the entries are indexed, so this one stops the test instead of only
  // recording a failure.
  ASSERT_EQ(r.options.screenshots.size(), 2u);
  // A time belongs to the screenshot named before it: 2.5 follows a.png and lands on entry 0,
  // while b.png becomes entry 1 and keeps command-line order.
  EXPECT_DOUBLE_EQ(r.options.screenshots[0].atSeconds, 2.5);
  EXPECT_EQ(r.options.screenshots[1].file, "b.png");
  EXPECT_EQ(r.options.ads, "instant");
  EXPECT_EQ(r.options.width, 720);
  // The pair "90,40" is read as top, then bottom.
  EXPECT_EQ(r.options.safeTop, 90);
  EXPECT_EQ(r.options.safeBottom, 40);
  EXPECT_EQ(r.options.analyticsUrl, "http://127.0.0.1:9000/collect");
  EXPECT_EQ(r.options.adOutcomes, "watched,closed,failed");
}

TEST(CommandLineTest, BadOptionsPointToHelp) {
  // The cases cover an unknown option, a missing value, a number with trailing text (12x), a value
  // outside the accepted set, and a list with an empty item ("watched,"). "nan" is worth its own
  // case because the standard number parsers accept it. "--screenshot-at" fails here because no
  // screenshot precedes it.
  const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                     {"--frames"},
                                                     {"--frames", "-1"},
                                                     {"--frames", "12x"},
                                                     {"--seed", "abc"},
                                                     {"--max-seconds", "nan"},
                                                     {"--ads", "always"},
                                                     {"--screenshot-at", "1"},
                                                     {"--level", "9-1"},
                                                     {"--level", "3-"},
                                                     {"--size", "10x10"},
                                                     {"--safe-area", "90"},
                                                     {"--safe-area", "-1,0"},
                                                     {"--data-dir"},
                                                     {"--analytics-url", "ftp://collector/x"},
                                                     {"--analytics-url"},
                                                     {"--ad-outcomes", "watched,maybe"},
                                                     {"--ad-outcomes", ""},
                                                     {"--ad-outcomes", "watched,"}};
  // Failures are recorded without stopping, so one run reports every bad set that slips through.
  // The label is only the option name, which several sets share.
  for (auto& args : bad) {
    auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_NE(r.error.find("--help"), std::string::npos) << r.error;
  }
}

TEST(ApplicationTest, HeadlessRunStartsTheFirstSceneAndEnds) {
  testing_support::TempDir dir;
  app::AppOptions o;
  o.headless = true;
  // The frame limit ends the run; the count below must match it exactly, with no extra frame at
  // start or end.
  o.frames = 30;
  o.dataDir = dir.path().string();
  app::Application application(o);
  EXPECT_EQ(application.Run(), 0);
  EXPECT_EQ(application.world().time().frameCount, 30);
}

// The shipped start-up scene: the splash runs its steps and hands over to the scene of the
// first campaign entry's mode, twice in a row on the same player data.
TEST(ApplicationTest, ShippedStartupReachesTheFirstLevelsSceneWithoutErrors) {
  // Declared outside the loop so that the second launch finds the data the first one left. No
  // level is won in between, so both end in the same scene.
  testing_support::TempDir dir;
  for (int launch = 0; launch < 2; ++launch) {
    // A new capture for each launch keeps the error counts apart, and creating it before the
    // application includes messages logged during construction.
    engine::LogCapture log;
    app::AppOptions o;
    o.headless = true;
    o.maxSeconds = 12;
    o.dataDir = dir.path().string();
    app::Application application(o);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(application.world().scenes().activeSceneIndex(), 3) << "launch " << launch;
    EXPECT_EQ(log.CountErrors(), 0) << "launch " << launch;
    // A count of zero errors would also hold for a run that logged nothing, so a message from the
    // start-up is required too.
    EXPECT_TRUE(log.Contains("All Data Loaded!!!"));
  }
}

// Playing one level directly places that template and leaves the player's progress alone.
TEST(ApplicationTest, LevelOptionPlaysThatTemplateWithoutTouchingProgress) {
  testing_support::TempDir dir;
  engine::LogCapture log;
  app::AppOptions o;
  o.headless = true;
  o.maxSeconds = 12;
  o.dataDir = dir.path().string();
  // The 3 leads to scene 3 and the 2 to the template Level_2, as the checks below show.
  o.level = "3-2";
  app::Application application(o);
  EXPECT_EQ(application.Run(), 0);
  EXPECT_EQ(application.world().scenes().activeSceneIndex(), 3);
  // Scene 3 is also where a new player's campaign begins, so the scene index alone would not prove
  // that the option took effect; the template's name does.
  EXPECT_TRUE(log.Contains("PinPullLevels/Level_2"));
  EXPECT_EQ(log.CountErrors(), 0);
  // This relies on the folder starting out empty: a folder used by an earlier normal run could
  // already hold the file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.db")) << "no progress written";
}
