// Escape levels that cannot play are refused at load, naming the file and the field, and
// nothing of them is placed.
#include <gtest/gtest.h>

#include "EscapeFixture.h"

// Loads each broken level in turn and compares the error's file, path and message. The path must
// match in full, while the message is searched for a fragment, so its wording can change as long
// as the telling part stays.
TEST(EscapeLoadErrors, BadLevelsNameFileAndFieldAndPlaceNothing) {
  struct Case {
    const char* level;
    const char* path;     // the JSON path the error names
    const char* message;  // part of the message
  };
  // Path indices count from 0: characterStart/1 is the second entry of the list. A new case needs
  // a level of the same name under EscapeTests/Bad.
  const std::vector<Case> cases = {
      {"NoGroundCheck", "/children/1/components/4/groundCheck", "groundCheck"},
      {"NoCheckJump", "/children/1/components/4/checkJumpTf", "checkJumpTf"},
      {"NoObstacleProbes", "/children/1/components/4/circleCastCheckers", "CircleCastChecker"},
      {"NoAheadProbes", "/children/1/components/4/raycastCheckers", "RaycastChecker"},
      {"HalfDirection", "/children/1/components/4/directionInput", "-2 (a captive)"},
      {"DirectionThree", "/children/1/components/4/directionInput", "-2 (a captive)"},
      {"EmptyStart", "/components/0/characterStart", "at least one prisoner"},
      {"CaptiveAtStart", "/components/0/characterStart/1", "captive"},
      {"UnknownDirection", "/children/2/components/1/eDirection", "Sideways"},
      {"SwitchWithoutTarget", "/children/2/children/0/components/1", "second child"},
      {"SweepAngles", "/children/2/components/1/minAngle", "below maxAngle"},
      {"BombDuration", "/children/2/components/2/duration", "more than 0"},
      {"BombRadius", "/children/2/components/2/radius", "more than 0"},
      {"TeleportNoOut", "/children/2/children/0/components/1/outTf", "exit"},
      {"TeleportNoEntrance", "/children/2/components/1/children", "first child"},
  };
  // One world serves all cases, so a refused level must also leave the world fit to load the next
  // one.
  EscapeWorld w;
  for (const auto& c : cases) {
    auto placed = w.world->resources().Instantiate(std::string("EscapeTests/Bad/") + c.level);
    // Fatal, because the error read below exists only when loading failed.
    ASSERT_FALSE(placed.ok()) << c.level << " loaded";
    const auto& e = placed.error();
    EXPECT_EQ(e.file, std::string("EscapeTests/Bad/") + c.level + ".json") << c.level;
    EXPECT_EQ(e.jsonPath, c.path) << c.level << ": " << e.Describe();
    EXPECT_NE(e.Describe().find(c.message), std::string::npos) << e.Describe();
    // Checked after each case, not once at the end, so a failure names the level that left
    // something behind.
    EXPECT_TRUE(w.world->FindObjectsOfType<game::escape::PrisonMovement>(true).empty()) << c.level;
    EXPECT_TRUE(w.world->FindObjectsOfType<game::escape::LevelController>(true).empty()) << c.level;
  }
}
