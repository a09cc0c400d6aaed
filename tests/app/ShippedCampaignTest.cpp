// What ships must be playable: every entry of the shipped campaign names a level template that
// ships and loads, and --level refuses a level that does not exist instead of starting empty.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "shell/LevelEntry.h"
#include "shell/LoadLevel.h"
#include "support/TestSupport.h"

namespace {

// The two-frame limit matters only where Run is called; the campaign test steps the world itself.
app::AppOptions HeadlessTwoFrames(const testing_support::TempDir& dir) {
  app::AppOptions o;
  o.headless = true;
  o.dataDir = dir.path().string();
  o.ads = "instant";
  o.width = 270;
  o.height = 480;
  o.frames = 2;
  return o;
}

}  // namespace

TEST(ShippedCampaignTest, EveryEntryOfTheDefaultCampaignLoadsItsTemplate) {
  testing_support::TempDir dir;
  app::Application game(HeadlessTwoFrames(dir));
  auto& world = game.world();
  auto defaults = world.resources().ReadJson("config/remote_defaults");
  ASSERT_TRUE(defaults) << defaults.error().Describe();
  const auto& lv = defaults.value()["levelConfig"]["Lv"];
  // An empty list would let the loop below pass without checking a single level.
  ASSERT_TRUE(lv.is_array() && !lv.empty());
  for (size_t i = 0; i < lv.size(); ++i) {
    std::string text = lv[i].get<std::string>();
    auto entry = game::LevelEntry::Parse(text);
    ASSERT_TRUE(entry) << "entry " << i + 1 << " \"" << text << "\"";
    // A mode without levels gives an empty path. This check and the parse check stop the test,
    // because later lines use their results; a template that fails to load is only recorded, so
    // the remaining entries are still tried.
    std::string path = game::LoadLevel::LevelPath(entry->mode, entry->level);
    ASSERT_FALSE(path.empty()) << "entry " << i + 1 << " \"" << text << "\" names no level mode";
    auto placed = world.resources().Instantiate(path);
    EXPECT_TRUE(placed) << "entry " << i + 1 << " \"" << text
                        << "\": " << (placed ? "" : placed.error().Describe());
    // Removed before the next entry is placed, so the campaign's levels do not pile up in one
    // world.
    if (placed) placed.value()->Destroy();
    world.StepHeadless();
  }
}

TEST(ShippedCampaignTest, LevelOptionRefusesALevelThatDoesNotExist) {
  struct Case {
    const char* level;
    int exitCode;
    const char* message;
  } cases[] = {{"3-999", 1, "PinPullLevels/Level_999"},
               {"3-412", 1, "PinPullLevels/Level_412"},
               {"4-1", 1, "has no levels"},
               {"3-1", 0, ""}};
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    auto o = HeadlessTwoFrames(dir);
    o.level = c.level;
    // Made before the application, so messages from its construction count too, and anew for each
    // case, so one case's message cannot satisfy the next.
    engine::LogCapture log;
    app::Application game(o);
    EXPECT_EQ(game.Run(), c.exitCode) << c.level;
    // The level that exists has an empty message, so only its exit code is checked.
    if (*c.message) {
      EXPECT_TRUE(log.Contains(c.message)) << c.level;
    }
  }
}
