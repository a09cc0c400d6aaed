// Racing content that cannot be played stops at load with the file and field named and
// nothing placed: a level without its car or police spawn point, a car without its controller,
// an unknown trigger kind, a racing scene without the police car's template.
#include <gtest/gtest.h>

#include "LevelCheck.h"
#include "RacingCheck.h"
#include "RacingFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "modes/racing/RacingMode.h"

using namespace racing_test;

// A broken level may be refused at any of three stages: loading, the template check or
// instantiation. The test takes the message from the first that objects. If none does, problem
// stays empty and the searches below fail.
TEST(BadInputTest, BrokenLevelsAreLoadErrorsNamingFileAndField) {
  struct Case {
    const char* level;
    const char* mentions;
  };
  const Case cases[] = {
      {"RacingFixtures/NoPlayer", "/components/0/player"},
      {"RacingFixtures/NoSpawnPoint", "/components/0/policeSpawnPoint"},
      {"RacingFixtures/PlayerWithoutCar", "player"},
      {"RacingFixtures/UnknownTrigger", "racingType"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    RacingWorld w;
    // Counted before loading, so objects left behind by a half-finished placement would show as a
    // difference.
    size_t before = w.world->objects().size();
    std::string problem;
    auto loaded = w.world->resources().Load(c.level);
    if (!loaded) {
      problem = loaded.error().Describe();
    } else if (auto check = CheckLevelTemplate(*loaded.value())) {
      problem = *check;
    } else {
      auto placed = w.world->resources().Instantiate(*loaded.value());
      if (!placed) problem = placed.error().Describe();
    }
    // Skips the 15 characters of "RacingFixtures/", so only the file's own name, such as
    // "NoPlayer", has to appear in the message.
    EXPECT_NE(problem.find(std::string(c.level).substr(15)), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
    EXPECT_EQ(w.world->objects().size(), before) << "nothing placed";
  }
}

// Here the load itself must fail, before anything could be instantiated. The assertion stops the
// test on success, since error() is read right after it.
TEST(BadInputTest, RacingSceneWithoutThePoliceTemplateDoesNotLoad) {
  RacingWorld w;
  auto loaded = w.world->resources().Load("RacingFixtures/SceneWithoutPolice");
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().Describe().find("policeTemplate"), std::string::npos)
      << loaded.error().Describe();
}

TEST(BadInputTest, LevelWithoutAHintLogsOneErrorAndFailsTheChecker) {
  // A content folder whose racing level 1 has no start hint.
  testing_support::TempDir dir;
  auto root = dir.path() / "data";
  std::filesystem::create_directories(root / "RacingLevels");
  // Links every shipped entry except RacingLevels, which is a real folder here. Level 1 can then
  // be replaced without writing into the shipped data, while everything else resolves as usual.
  for (auto& e : std::filesystem::directory_iterator(testing_support::ShippedData()))
    if (e.path().filename() != "RacingLevels")
      std::filesystem::create_directory_symlink(e.path(), root / e.path().filename());
  std::filesystem::copy_file(testing_support::TestData() / "racing" / "NoHint.json",
                             root / "RacingLevels" / "Level_1.json");
  levelcheck::Options options;
  options.dataRoot = root.string();
  options.replays = false;
  // Created before the check runs, so that it catches the lines the game logs during it.
  engine::LogCapture log;
  levelcheck::Report report;
  levelcheck::RacingCheck().checkLevel("RacingLevels/Level_1", options, report);
  ASSERT_FALSE(report.ok());
  bool named = false;
  // One matching error is enough; the report may hold others. The log below is stricter: exactly
  // one line may mention the hint, so a message repeated each frame would fail.
  for (const auto& e : report.errors) named |= e.find("no start hint") != std::string::npos;
  EXPECT_TRUE(named) << report.errors[0];
  int hintLines = 0;
  for (const auto& l : log.Lines()) hintLines += l.text.find("no start hint") != std::string::npos;
  EXPECT_EQ(hintLines, 1) << "one error line from the game";
}

// One index above the cars and one below zero, so both ends of the range check are covered.
TEST(BadInputTest, UnknownCarShowsCarZeroWithOneErrorLine) {
  for (int car : {10, -1}) {
    SCOPED_TRACE(car);
    RacingWorld w;
    // Set before the level is placed, because the car picks its index and picture while it is set
    // up.
    game::UserConfig::Instance().CurrentCarUsing.Set(car);
    engine::LogCapture log;
    w.PlaceAndSettle("RacingFixtures/Empty");
    EXPECT_EQ(w.car().carIndex(), 0);
    EXPECT_EQ(w.car().playerSprite->sprite, "Racing/Car0");
    EXPECT_EQ(log.CountErrors(), 1);
    // The damaged picture must follow the replaced index 0 as well, not the stored 10 or -1.
    w.StoneOnCar();
    w.Frames(2);
    EXPECT_EQ(w.car().playerSprite->sprite, "Racing/Car0Broke");
  }
}
