// Balloon levels that cannot be played stop at load with the file and the field named, and
// nothing of them is placed.
#include <gtest/gtest.h>

#include "BalloonFixture.h"
#include "modes/balloon/BalloonMode.h"

using namespace balloon_test;

// A level may be refused at three stages: loading its file, checking its template, or
// instantiating it. The test accepts a refusal from whichever comes first, but demands the same of
// its message.
TEST(BalloonLoadErrorsTest, BrokenLevelsNameFileAndFieldAndPlaceNothing) {
  struct Case {
    const char* level;
    const char* mentions;
  };
  const Case cases[] = {
      {"NoRooms", "roomPosY"},
      {"SwitchWithoutTarget", "switchActivation"},
      {"RolverWithoutReceiver", "RolverMove or RolverRotate"},
      {"UnknownSwitchType", "eTypeSwitch"},
      {"UnknownTutorialType", "eTypeTutorial"},
      {"UnknownDirect", "direct"},
      {"NoLevelManager", "LevelManager"},
      {"ShooterWithoutShootPoint", "shootPoint"},
      {"ShooterWithoutMissille", "missille"},
      {"UnknownDirectionFire", "directionFire"},
      {"UnknownEnemyShootType", "enemyShootType"},
      {"AutoLaserWithoutLaser", "Laser"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    BalloonWorld w;
    // The baseline is counted after a few frames, so objects the world creates while starting up
    // aren't mistaken for pieces of the level.
    w.Frames(3);
    size_t before = w.world->objects().size();
    std::string path = std::string("BalloonTests/Bad/") + c.level;
    std::string problem;
    auto loaded = w.world->resources().Load(path);
    if (!loaded) {
      problem = loaded.error().Describe();
    } else if (auto check = CheckLevelTemplate(*loaded.value())) {
      problem = *check;
    } else {
      // Reached only when both earlier stages accepted the level. If this one succeeds too,
      // `problem` stays empty and the searches below fail, so a level that loads by mistake can't
      // pass.
      auto placed = w.world->resources().Instantiate(*loaded.value());
      if (!placed) problem = placed.error().Describe();
    }
    EXPECT_NE(problem.find(std::string(c.level) + ".json"), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
    EXPECT_EQ(w.world->objects().size(), before) << "nothing placed";
  }
}
