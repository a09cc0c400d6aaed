// Racing content that cannot be played stops at load with the file and field named and
// nothing placed: a level without its car or police spawn point, a car without its controller,
// an unknown trigger kind, a racing scene without the police car's template.
#include <gtest/gtest.h>

#include "RacingFixture.h"
#include "modes/racing/RacingMode.h"

using namespace racing_test;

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
    EXPECT_NE(problem.find(std::string(c.level).substr(15)), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << problem;
    EXPECT_EQ(w.world->objects().size(), before) << "nothing placed";
  }
}

TEST(BadInputTest, RacingSceneWithoutThePoliceTemplateDoesNotLoad) {
  RacingWorld w;
  auto loaded = w.world->resources().Load("RacingFixtures/SceneWithoutPolice");
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().Describe().find("policeTemplate"), std::string::npos)
      << loaded.error().Describe();
}
